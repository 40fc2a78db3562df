/*
 * Declares one small interface per pointer event, so that a component takes on only those it
 * needs. The event system looks for a node that has the interface and passes the same shared
 * record to each call of one press.
 */
#pragma once
// The handler interfaces the event system raises on components of the node under a pointer.
#include <memory>

#include "platform/eventsystem/PointerEventData.h"

namespace stalwyn::eventsystem {

using PointerEventDataPtr = std::shared_ptr<PointerEventData>;

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventDataPtr& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventDataPtr& eventData) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventDataPtr& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventDataPtr& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventDataPtr& eventData) = 0;
};
// Raised only once a drag has begun; on release it follows OnPointerUp and OnPointerClick.
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventDataPtr& eventData) = 0;
};

}  // namespace stalwyn::eventsystem
