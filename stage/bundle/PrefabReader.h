#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{

// Reads template entries:
//   <Prefab>
//     <Object name active layer tag static>
//       <Transform position rotation scale/>  or  <RectTransform anchorMin anchorMax pivot
//                                                   anchoredPosition sizeDelta rotation scale/>
//       <Component type="TypeName" field="value" .../>   (fields as the type's Deserialize reads them)
//       <Object ...> children
// One top-level <Object> is the template root; several are the children of a root named like the
// entry. Values are invariant text; layers are layer names; rotation is Euler degrees (three values)
// or a quaternion (four). Objects are built first, then every component, then the fields, so
// references may point forward.
struct PrefabReader
{
    static AssetReader Make();
};

} // namespace Stage
