#pragma once

#include "core/cloudsave/CloudSaveBundle.h"
#include "core/cloudsave/ICloudSave.h"
#include "devtools/debugging/BaseDebugMenuItem.h"
#include "devtools/debugging/DebugConsole.h"
#include "devtools/debugging/DebugMenuView.h"
#include "platform/di/Deps.h"
#include "platform/runtime/DateTime.h"
#include "services/cloudsave/views/SavePickerView.h"

#include <string>

// The cloud-save items of the developer menu.
namespace Kestrix::CloudSave::Debug
{

using Debugging::BaseDebugMenuItem;
using Debugging::DebugConsole;
using Debugging::DebugMenuView;
using Debugging::IDebugMenuView;

class DebugCloudAuth final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, ICloudSave&>;
    DebugCloudAuth(DebugConsole& console, IDebugMenuView& view, ICloudSave& cloudSave)
        : BaseDebugMenuItem(console, view), cloudSave_(cloudSave)
    {
    }
    std::string Name() const override { return "Cloud Auth"; }
    void Invoke() override { cloudSave_.Authenticate(); }

private:
    ICloudSave& cloudSave_;
};

// Deletes every save of the account: no save is kept (the all-zero id).
class DebugCloudDelete final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, ICloudSave&>;
    DebugCloudDelete(DebugConsole& console, IDebugMenuView& view, ICloudSave& cloudSave)
        : BaseDebugMenuItem(console, view), cloudSave_(cloudSave)
    {
    }
    std::string Name() const override { return "Cloud Delete"; }
    void Invoke() override { cloudSave_.DeleteAllSaves(Engine::Guid()); }

private:
    ICloudSave& cloudSave_;
};

// Closes the menu, then fetches the saves of the account.
class DebugCloudLoad final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, DebugMenuView&, ICloudSave&>;
    DebugCloudLoad(DebugConsole& console, IDebugMenuView& view, DebugMenuView& menu, ICloudSave& cloudSave)
        : BaseDebugMenuItem(console, view), menu_(menu), cloudSave_(cloudSave)
    {
    }
    std::string Name() const override { return "Cloud Load"; }
    void Invoke() override;

private:
    DebugMenuView& menu_;
    ICloudSave& cloudSave_;
};

class DebugCloudSave final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, ICloudSave&>;
    DebugCloudSave(DebugConsole& console, IDebugMenuView& view, ICloudSave& cloudSave)
        : BaseDebugMenuItem(console, view), cloudSave_(cloudSave)
    {
    }
    std::string Name() const override { return "Cloud Save"; }
    void Invoke() override { (void)cloudSave_.SaveToCloud(); }

private:
    ICloudSave& cloudSave_;
};

// Shows the save picker with three made-up saves, then closes the menu.
class DebugShowSavePicker final : public BaseDebugMenuItem
{
public:
    // Our own inventions, not the names of real devices.
    static constexpr const char* FirstDevice = "Quillfeather Q7";
    static constexpr const char* SecondDevice = "Marrow Tab 3";
    static constexpr const char* ThisDevice = "This device";

    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, DebugMenuView&, Views::SavePickerView&>;
    DebugShowSavePicker(DebugConsole& console, IDebugMenuView& view, DebugMenuView& menu, Views::SavePickerView& picker)
        : BaseDebugMenuItem(console, view), menu_(menu), picker_(picker)
    {
    }
    std::string Name() const override { return "Save Picker"; }
    void Invoke() override;

    // The three saves, each with a new id and no save files, modified now.
    static CloudSaveBundles TestBundles(Engine::DateTime now);

private:
    DebugMenuView& menu_;
    Views::SavePickerView& picker_;
};

} // namespace Kestrix::CloudSave::Debug
