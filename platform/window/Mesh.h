#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

#include <vector>

namespace Engine
{

struct MeshVertex
{
    // Target pixels, y up.
    Vector2 position;
    Color color;
    // Texture coordinates, (0, 0) at the texture's top-left.
    Vector2 uv;
};

// Triangles to draw in one call: three indices per triangle.
struct Mesh
{
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    bool empty() const { return indices.empty(); }
    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
};

} // namespace Engine
