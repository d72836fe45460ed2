#pragma once

#include "core/cloudsave/ICloudSave.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for cloud save until it lands: there is no cloud, so nothing starts or uploads.
class CloudSaveStandIn final : public CloudSave::ICloudSave
{
public:
    using Interfaces = Di::Implements<CloudSave::ICloudSave>;
    using Inject = Di::Deps<>;

    void Authenticate() override {}
    void DeleteAllSaves(Engine::Guid) override {}
    void AutoSaveAsync() override {}
    void InitService() override {}
};

} // namespace Kestrix::StandIns
