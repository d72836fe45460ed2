/*
 * Starts the consent-dependent services one after another in a coroutine. The constructor fixes
 * their order, Init checks the agreement and hands the routine to the async processor, and
 * InitServices walks the sorted list. The routine keeps a reference to this object, which
 * therefore has to outlive it.
 */
#include "services/consent/SystemPrompts.h"

#include "core/save/record/ISaveManager.h"
#include "core/system/IUserConsentService.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "platform/async/Yield.h"
#include "platform/di/TypeName.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>

namespace Kestrix::Util
{
namespace
{

// The class's own name, without its namespaces.
std::string ServiceTypeName(const System::IUserConsentService& service)
{
    // Since the interface is polymorphic, typeid gives the concrete class behind the reference. A
    // name such as "A::B::C" is cut after the last "::" and gives "C".
    const std::string name = Di::TypeName(typeid(service));
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace

SystemPrompts::SystemPrompts(SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                             IAsyncProcessor& asyncProcessor, std::vector<System::IUserConsentService*> services,
                             IExceptionHandler& exceptionHandler)
    : coreSettings_(coreSettings), asyncProcessor_(asyncProcessor), services_(std::move(services)),
      exceptionHandler_(exceptionHandler)
{
    std::ranges::stable_sort(services_, {}, [](const System::IUserConsentService* service)
                             { return service->Priority(); });
}

void SystemPrompts::Init()
{
    if (!coreSettings_.Data().AgreedToPrivacyPolicy || initedServices_)
        return;
    // Set before the coroutine starts, so a second Init finds it even while services are still
    // being started. An Init refused for lack of agreement leaves it false and can be repeated
    // later.
    initedServices_ = true;
    asyncProcessor_.StartCoroutine(InitServices(*this));
}

Async::Routine SystemPrompts::InitServices(SystemPrompts& prompts)
{
    const Async::WaitForFixedUpdate nextStep;
    for (System::IUserConsentService* service : prompts.services_)
    {
        const std::string condition = Engine::Format("Init Service {0}", ServiceTypeName(*service));
        try
        {
            service->ConsentGranted();
        }
        catch (const std::exception& failure)
        {
            prompts.exceptionHandler_.LogException(condition, failure);
        }
        catch (...)
        {
            prompts.exceptionHandler_.LogException(condition, std::runtime_error("unknown exception"));
        }
        // Reached after a failure too, so a throwing service also takes up its step.
        co_await nextStep;
    }
}

} // namespace Kestrix::Util
