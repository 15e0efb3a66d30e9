/*
 * Declares the text field widget, whose accessors deal in plain strings, numbers and flags so that
 * scripts and layout files can use them directly. The typed text itself is held by the native
 * field, while the references below lead to the parts that Init builds. DeclareKind makes the
 * accessors known by name.
 */
#pragma once

#include "foundation/math/Vector4.h"
#include "gui/widgets/UIImage.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RichText.h"
#include "stage/core/Ref.h"

#include <string>

namespace Stage
{
class Font;
class InputField;
class RichText;
class RectTransform;
} // namespace Stage

namespace Brannock::LuaSystem::GUI
{
// A text input field over an image: a text area with a placeholder and the typed text. Every change of
// the text calls the script function `TextChangeHandler` with the widget and the new text; selecting
// the field plays the "InputField" sound.
class UIInput : public UIImage
{
public:
    UIInput();
    explicit UIInput(const std::string& uiName);

    [[nodiscard]] Stage::InputField* NativeInputField() const;
    // Gives the text component, whereas Placeholder() gives its string. Null once the part is
    // gone.
    [[nodiscard]] Stage::RichText* PlaceholderText() const { return m_Placeholder.Get(); }
    [[nodiscard]] Stage::RichText* TypedText() const { return m_Text.Get(); }

    [[nodiscard]] std::string Text() const;
    void SetText(const std::string& value);
    [[nodiscard]] std::string Placeholder() const;
    void SetPlaceholder(const std::string& value);
    [[nodiscard]] std::string TextColor() const;
    void SetTextColor(const std::string& value);
    [[nodiscard]] std::string SelectionColor() const;
    void SetSelectionColor(const std::string& value);
    [[nodiscard]] float FontSize() const;
    void SetFontSize(float value);
    [[nodiscard]] std::string Alignment() const;
    void SetAlignment(const std::string& name);
    [[nodiscard]] bool Wordwrap() const;
    void SetWordwrap(bool value);
    // Overrides the base setting, so that code holding the widget as a base class switches the
    // input field.
    [[nodiscard]] bool Interactable() const override;
    void SetInteractable(bool value) override;
    [[nodiscard]] bool ReadOnly() const;
    void SetReadOnly(bool value);
    // Inside the class this name hides the type of the same name, so the component is written
    // `Stage::RichText` throughout.
    [[nodiscard]] bool RichText() const;
    void SetRichText(bool value);
    [[nodiscard]] int CharacterLimit() const;
    void SetCharacterLimit(int value);
    [[nodiscard]] const std::string& InputType() const { return m_InputType; }
    void SetInputType(const std::string& name);
    [[nodiscard]] int LineLimit() const;
    void SetLineLimit(int value);
    [[nodiscard]] Math::Vector4 Padding() const;
    void SetPadding(const Math::Vector4& insets);
    [[nodiscard]] bool Bordered() const;
    void SetBordered(bool value);
    [[nodiscard]] const std::string& TextChangeHandler() const { return m_TextChangeHandler; }
    // An empty name turns the script call off.
    void SetTextChangeHandler(const std::string& name) { m_TextChangeHandler = name; }

    static void DeclareKind();

private:
    void Init();
    void TextChanged(const std::string& text);

    // These refer to parts owned by the scene, not by the widget, so `Get()` can return null and
    // has to be tested.
    Stage::Ref<Stage::RectTransform> m_TextArea;
    Stage::Ref<Stage::RichText> m_Placeholder;
    Stage::Ref<Stage::RichText> m_Text;
    // The typed text's font at creation, needed when the border is switched.
    Stage::AssetPtr<Stage::Font> m_OriginFont;
    // Matches the first entry of the name table in the source file.
    std::string m_InputType = "Text";
    std::string m_TextChangeHandler;
};
} // namespace Brannock::LuaSystem::GUI
