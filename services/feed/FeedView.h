#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "services/feed/FeedBodyItemView.h"
#include "services/feed/FeedFooterItemView.h"
#include "services/feed/FeedHeaderItemView.h"
#include "services/feed/FeedImageItemView.h"
#include "services/feed/FeedSeparatorItemView.h"
#include "services/feed/FeedTitleItemView.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Transform;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Feed
{
class IFeedEntryData;
}

namespace Zoravel::Views
{

// The news feed screen: the feed's title and a list of the entries, each as its header, banner,
// title, body, image and footer items (those it has), with a separator between two entries.
class FeedView final : public Kestrix::Views::AbstractQueuedView, public Di::IInjectable
{
public:
    using TitleFactory = FeedTitleItemView::Factory;
    using HeaderFactory = FeedHeaderItemView::Factory;
    using BodyFactory = FeedBodyItemView::Factory;
    using FooterFactory = FeedFooterItemView::Factory;
    using SeparatorFactory = FeedSeparatorItemView::Factory;
    using ImageFactory = FeedImageItemView::Factory;

    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        TitleFactory& titles;
        HeaderFactory& headers;
        BodyFactory& bodies;
        FooterFactory& footers;
        SeparatorFactory& separators;
        ImageFactory& images;
    };
    using InjectConstruct = Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                                     Kestrix::Views::IViewDisplayManager&, TitleFactory&, HeaderFactory&,
                                     BodyFactory&, FooterFactory&, SeparatorFactory&, ImageFactory&>;

    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::UI::Button> closeButton;

    void UpdateTitle(const std::string& title);
    // Empties the list, then adds the items of each entry in order.
    void UpdateContent(const std::vector<Kestrix::Feed::IFeedEntryData*>& entries);
    // Priority 0, then the queue: behind anything else waiting.
    void QueueForDisplayWithLowPriority();
    // Priority 1, then the queue.
    void QueueForDisplay() override;
    // Raised when the player closes the screen.
    Engine::Sink<> OnClosed() { return closed_; }

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    // Whichever comes first: the injection or the first start.
    void HookCloseButton();

    std::optional<Services> services_;
    Engine::ScopedConnection close_;
    Engine::Event<> closed_;
};

} // namespace Zoravel::Views
