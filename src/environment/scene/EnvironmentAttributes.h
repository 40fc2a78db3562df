#pragma once
// Marks the authoring tools read: the environment kind a driver class stands for, and how an
// inspector field is shown. A class's mark is declared for that class alone; a class that
// derives from a marked one carries none of its own.
#include <any>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "environment/drivers/EnvironmentType.h"

namespace stalwyn::environment {

class EnvironmentTypeAttribute {
public:
    explicit EnvironmentTypeAttribute(EnvironmentType type) : _actype(type) {}
    EnvironmentType ActTypeName() const { return _actype; }

    /// Marks class T with `type` (the first mark of a class counts).
    template <class T>
    static void Declare(EnvironmentType type) {
        DeclareFor(typeid(T), type);
    }
    /// The kind marked on the object's own class, None without a mark.
    template <class T>
    static EnvironmentType GetTypeFlag(const T& object) {
        return getTypeFlagByType(typeid(object));
    }
    static EnvironmentType getTypeFlagByType(const std::type_info& type);

private:
    static void DeclareFor(const std::type_info& type, EnvironmentType kind);
    EnvironmentType _actype;
};

class PropertyDisplayAttribute {
public:
    enum class EUIType {
        IntField = 0,
        FloatField = 1,
        TextField = 2,
        ObjField = 3,
        ColorField = 4,
        PropertyField = 5,
        CurveField = 6,
        IntSilder = 7,
        FloatSlider = 8,
        LabelField = 9,
        Button = 10,
        Foldout = 11,
        Toggle = 12,
        ToggleLeft = 13,
        Vector2 = 14,
        Vector3 = 15,
        Vector4 = 16,
    };

    PropertyDisplayAttribute() = default;
    explicit PropertyDisplayAttribute(std::string name, EUIType type = EUIType::TextField, std::vector<std::any> args = {})
        : m_DisplayName(std::move(name)), m_UIType(type), m_Args(std::move(args)) {}

    const std::string& DisplayName() const { return m_DisplayName; }
    EUIType UIType() const { return m_UIType; }
    const std::vector<std::any>& Args() const { return m_Args; }

private:
    std::string m_DisplayName;
    EUIType m_UIType = EUIType::TextField;
    std::vector<std::any> m_Args;
};

}  // namespace stalwyn::environment
