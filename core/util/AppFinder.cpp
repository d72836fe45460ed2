/*
 * Reads the installed packages in a coroutine that gives up the frame between steps, and answers
 * questions from the last finished list. Each read fills its own local list and touches the shared
 * one in its final move, so a question asked during a read sees the previous list whole.
 */
#include "core/util/AppFinder.h"

#include "core/util/lifecycle/IAsyncProcessor.h"
#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/services/packages/IPackageManager.h"

#include <algorithm>

namespace Kestrix::Util
{

AppFinder::AppFinder(IAsyncProcessor& asyncProcessor, Services::IPackageManager& packages)
    : asyncProcessor_(asyncProcessor), packages_(packages)
{
}

void AppFinder::Initialize()
{
    Engine::Debug::Log("AppFinder.InitAndroid");
    StartUpdate();
}

bool AppFinder::IsAppInstalled(const std::string& packageName)
{
    // The optional is tested first, as there is no list to search before a read has finished.
    // Names must match exactly, including case.
    const bool installed = packageList_ && std::ranges::find(*packageList_, packageName) != packageList_->end();
    StartUpdate();
    return installed;
}

void AppFinder::StartUpdate()
{
    // Overlapping reads may run; the last to finish wins.
    asyncProcessor_.StartCoroutine(UpdatePackageList(*this));
}

// Works through a reference across many frames, so the finder must outlive each read it has
// started.
Async::Routine AppFinder::UpdatePackageList(AppFinder& finder)
{
    // The steps of the device's query, a frame apart, as the platform bridge takes them.
    std::vector<std::string> list;
    co_await Async::WaitForEndOfFrame{};
    Services::IPackageManager& packageManager = finder.packages_;
    co_await Async::WaitForEndOfFrame{};
    const int flags = Services::IPackageManager::GET_META_DATA;
    co_await Async::WaitForEndOfFrame{};
    // One snapshot serves the whole loop; an app installed or removed while it runs shows up in a
    // later read.
    const std::vector<Services::ApplicationInfo> applications = packageManager.GetInstalledApplications(flags);
    co_await Async::WaitForEndOfFrame{};
    Engine::Debug::Log(Engine::Format("Number of android packages {0}", applications.size()));
    co_await Async::WaitForEndOfFrame{};
    for (const Services::ApplicationInfo& application : applications)
    {
        list.push_back(application.packageName);
        // With the five waits above, 300 applications take 305 waits in all.
        co_await Async::WaitForEndOfFrame{};
    }
    finder.packageList_ = std::move(list);
}

} // namespace Kestrix::Util
