#pragma once

#include "devtools/testing/IResolver.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine
{
class SceneManager;
}

namespace Kestrix::Testing
{

// An active object by its full path of object names from a root ("CameraCanvas/pnlStore"), in
// the active scene or among the objects that survive loads.
class PathResolver final : public IResolver
{
public:
    PathResolver(const Engine::SceneManager& scenes, std::string path);

    bool IsResolved() override;
    Engine::GameObject* Target() const override { return target_.Get(); }
    std::string GetMessage() const override { return path_; }
    std::string_view TypeName() const override { return "PathResolver"; }

private:
    const Engine::SceneManager& scenes_;
    std::string path_;
    // The path anchored at a root, made once for the searches of every frame.
    std::string rooted_;
    Engine::Ref<Engine::GameObject> target_;
};

} // namespace Kestrix::Testing
