/*
 * Builds the feed screen's list and announces its closing. FeedController fills it through
 * UpdateTitle and UpdateContent, then may queue it at low priority, while the journal's button
 * queues it at normal priority. UpdateContent turns each entry into up to six items made by the
 * injected factories, so Construct has to come first. A click on the close button hides the view
 * and then invokes closed_, on which the controller saves what was seen.
 */
#include "services/feed/FeedView.h"

#include "core/util/extensions/SceneUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/feed/FeedBodyItemView.h"
#include "services/feed/FeedFooterItemView.h"
#include "services/feed/FeedHeaderItemView.h"
#include "services/feed/FeedImageItemView.h"
#include "services/feed/FeedSeparatorItemView.h"
#include "services/feed/FeedTitleItemView.h"
#include "services/feed/IFeedData.h"

namespace Zoravel::Views
{
namespace
{
constexpr int LowPriority = 0;
constexpr int NormalPriority = 1;
} // namespace

void FeedView::Construct(Services services)
{
    // The base gets its part before services is moved from.
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
    HookCloseButton();
}

void FeedView::Start()
{
    HookCloseButton();
}

void FeedView::HookCloseButton()
{
    // Both Construct and Start call this, and whichever first finds the button connects it. The
    // Connected test stops a second hook, which would hide and announce twice per click.
    if (closeButton && !close_.Connected())
        close_ = closeButton->onClick().Add(
            [this]
            {
                Hide();
                closed_.Invoke();
            });
}

void FeedView::UpdateTitle(const std::string& title)
{
    if (titleText)
        titleText->SetText(title);
}

void FeedView::UpdateContent(const std::vector<Kestrix::Feed::IFeedEntryData*>& entries)
{
    if (!content)
        return;
    using Kestrix::Util::SceneUtil;
    Engine::Transform& list = *content;
    // Each update replaces the whole list, so old entries don't pile up.
    SceneUtil::ClearChildren(list.gameObject());
    // Throws std::bad_optional_access if Construct has not run.
    const Services& make = services_.value();
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const Kestrix::Feed::IFeedEntryData& entry = *entries[i];
        const std::string& link = entry.TapUrl();
        // Parts appear in a fixed order, and an absent one adds no item. Each part gets the
        // entry's link, so a tap on any of them opens the same page.
        if (!entry.Header().empty())
        {
            auto& item = SceneUtil::PopulateList(list, make.headers);
            item.SetHeaderContent(entry.Header(), entry.Date());
            item.SetTapUrl(link);
        }
        if (entry.Banner())
        {
            auto& item = SceneUtil::PopulateList(list, make.images);
            item.SetImage(entry.Banner());
            item.SetTapUrl(link);
        }
        if (!entry.Title().empty())
        {
            auto& item = SceneUtil::PopulateList(list, make.titles);
            if (item.titleText)
                item.titleText->SetText(entry.Title());
            if (!entry.TitleBackgroundColor().empty())
                item.SetBackgroundColor(entry.TitleBackgroundColor());
            item.SetTapUrl(link);
        }
        if (!entry.Body().empty())
        {
            auto& item = SceneUtil::PopulateList(list, make.bodies);
            if (item.bodyText)
                item.bodyText->SetText(entry.Body());
            item.SetTapUrl(link);
        }
        if (entry.Image())
        {
            auto& item = SceneUtil::PopulateList(list, make.images);
            item.SetImage(entry.Image());
            item.SetTapUrl(link);
        }
        if (!entry.Footer().empty())
        {
            auto& item = SceneUtil::PopulateList(list, make.footers);
            if (item.footerText)
                item.footerText->SetText(entry.Footer());
            item.SetTapUrl(link);
        }
        // Separators stand only between entries: three entries get two, after indexes 0 and 1.
        if (i + 1 < entries.size())
            SceneUtil::PopulateList(list, make.separators);
    }
}

void FeedView::QueueForDisplayWithLowPriority()
{
    SetPriority(LowPriority);
    AbstractQueuedView::QueueForDisplay();
}

void FeedView::QueueForDisplay()
{
    // Both queue methods set their own priority first, so a low one left by the automatic opening
    // doesn't carry over to the button's.
    SetPriority(NormalPriority);
    AbstractQueuedView::QueueForDisplay();
}

void FeedView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Zoravel::Views
