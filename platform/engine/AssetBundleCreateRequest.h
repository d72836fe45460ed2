#pragma once

#include "platform/engine/AsyncOperation.h"

#include <functional>
#include <memory>

namespace Engine
{

class AssetBundle;

// A bundle load; done at the end of the frame it was asked in, with the bundle or nullptr.
class AssetBundleCreateRequest final : public AsyncOperation
{
public:
    std::shared_ptr<AssetBundle> assetBundle() const { return bundle_; }
    void Advance() override;

private:
    friend class AssetBundles;
    std::function<std::shared_ptr<AssetBundle>()> load_;
    std::shared_ptr<AssetBundle> bundle_;
};

} // namespace Engine
