#pragma once

#include "gui/UIRectTransform.h"

#include <cstdint>
#include <string>

namespace Stage
{
class RectTransform;
class ScrollRect;
} // namespace Stage

namespace Brannock::LuaSystem::GUI
{
// A clipping viewport over one content child (the first child widget, moved under "Viewport") that the
// player drags. Scrolling faster than 500 units a second plays "Scroll", at most once a second.
class UIScrollView : public UIRectTransform
{
public:
    UIScrollView();
    explicit UIScrollView(const std::string& uiName);

    [[nodiscard]] Stage::ScrollRect* NativeScrollView() const;
    [[nodiscard]] Stage::RectTransform* Viewport() const;
    // The content widget, or null.
    [[nodiscard]] UIRectTransform* Content() const;

    [[nodiscard]] bool HorizontalScroll() const;
    void SetHorizontalScroll(bool value);
    [[nodiscard]] bool VerticalScroll() const;
    void SetVerticalScroll(bool value);
    [[nodiscard]] std::string MovementType() const;
    // "Unrestricted", "Elastic" or "Clamped"; other names change nothing.
    void SetMovementType(const std::string& name);
    // Puts the content's local position at (x, y); -1 keeps that axis. Logged and ignored without content.
    void ScollTo(float x, float y);

    // Makes the first child widget the content, when there is none yet.
    void ChooseContent();
    // A clone's content: its own first child, else a clone of the source's content.
    void CopyContent(const UIScrollView& src);

    static void DeclareKind();

private:
    void Init();
    void ScrollChanged();

    std::int64_t m_LastPlaySoundTicks = 0;
};
} // namespace Brannock::LuaSystem::GUI
