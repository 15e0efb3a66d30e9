#include "stage/canvas/Font.h"

namespace Stage
{
const AssetPtr<Font>& Font::Default()
{
    static const AssetPtr<Font> font = std::make_shared<Font>("Default", DefaultAdvance, DefaultLineHeight);
    return font;
}
} // namespace Stage
