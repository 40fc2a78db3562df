#pragma once
// Immediate render state shared by every draw: whether the front-face winding is inverted (a
// mirrored view draws its triangles the other way round). Draws record the state they ran with.
namespace stalwyn::render {

struct GL {
    static inline bool invertCulling = false;
};

}  // namespace stalwyn::render
