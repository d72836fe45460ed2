#pragma once

namespace Engine
{

// What a raw image or a material can show: a texture made in code or a render target.
class Texture
{
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;

protected:
    Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
};

} // namespace Engine
