/*
 * Creates the shared default font on the first call for it.
 */
#include "stage/canvas/Font.h"

namespace Stage
{
const AssetPtr<Font>& Font::Default()
{
    static const AssetPtr<Font> s_Font = std::make_shared<Font>("Default", DefaultAdvance, DefaultLineHeight);
    return s_Font;
}
} // namespace Stage
