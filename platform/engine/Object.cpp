/*
 * Creates the life token that expires along with its object.
 */
#include "platform/engine/Object.h"

namespace Engine
{

Object::Object() : life_(std::make_shared<char>(0)) {}

Object::~Object() = default;

} // namespace Engine
