#pragma once

namespace Engine::UI
{

class RectTransform;

// Runs the content size fitters and layout groups of a subtree, parents before children, so
// each group lays out inside the size its parent just gave it.
namespace LayoutRebuilder
{
// Every fitter and group now (after filling a list, say).
void ForceRebuildLayoutImmediate(RectTransform& root);
// Fitters, and the groups whose inputs changed; root canvases call this once a frame.
void RebuildDirty(RectTransform& root);
// The group on the object (if any) rebuilds at the next pass.
void MarkLayoutForRebuild(RectTransform& rect);
} // namespace LayoutRebuilder

} // namespace Engine::UI
