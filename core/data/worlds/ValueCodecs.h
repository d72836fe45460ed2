#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/json/Codec.h"
#include "platform/json/RecordCodec.h"

// The JSON form of the engine's colours and 2-D vectors inside data assets: objects of their
// channels or coordinates, as the editor writes them ({"r":1,"g":0.5,"b":0,"a":1}, {"x":3,"y":4}).
// Include this wherever data assets holding them are read or written.
namespace Kestrix::Data::Detail
{

struct ColorForm
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};
KX_JSON_RECORD(ColorForm, "UnityEngine.Color", r, g, b, a)

struct Vector2Form
{
    float x = 0.0f;
    float y = 0.0f;
};
KX_JSON_RECORD(Vector2Form, "UnityEngine.Vector2", x, y)

} // namespace Kestrix::Data::Detail

namespace Json
{

template <>
struct Codec<Engine::Color>
{
    using Form = Kestrix::Data::Detail::ColorForm;
    static const std::string& TypeName() { return Codec<Form>::TypeName(); }
    static void Write(Writer& w, const Engine::Color& value)
    {
        Codec<Form>::Write(w, Form{value.r, value.g, value.b, value.a});
    }
    static void Read(const Reader& r, std::size_t at, Engine::Color& value)
    {
        Form form{value.r, value.g, value.b, value.a};
        Codec<Form>::Read(r, at, form);
        value = Engine::Color(form.r, form.g, form.b, form.a);
    }
};

template <>
struct Codec<Engine::Vector2>
{
    using Form = Kestrix::Data::Detail::Vector2Form;
    static const std::string& TypeName() { return Codec<Form>::TypeName(); }
    static void Write(Writer& w, const Engine::Vector2& value)
    {
        Codec<Form>::Write(w, Form{value.x, value.y});
    }
    static void Read(const Reader& r, std::size_t at, Engine::Vector2& value)
    {
        Form form{value.x, value.y};
        Codec<Form>::Read(r, at, form);
        value = Engine::Vector2(form.x, form.y);
    }
};

} // namespace Json
