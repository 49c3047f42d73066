#pragma once
// What a list entry shows for a value of type T: the customisation point of the
// list-like wrappers. The dialogs specialise it for the types they list:
//
//   template <> struct EntryFunctions<MyType> {
//       static std::u16string Text(const MyType& value);
//       // May return null: the entry has no image.
//       static std::shared_ptr<IIconOwner> Image(const MyType& value, const EntryContext& context);
//       // List boxes only: the text of tab field tab (1-based).
//       static std::u16string TabText(const MyType& value, short tab);
//   };

#include <memory>
#include <string>

namespace tessel::ac::dgx {

class IconCache;
class IIconOwner;

// Where an entry's image is made: the dialog's icon provider and the size of the
// item that shows it (popups fit their images into it).
struct EntryContext {
    IconCache* iconProvider = nullptr;
    short itemWidth = 0;
    short itemHeight = 0;
};

template <typename T>
struct EntryFunctions;

}  // namespace tessel::ac::dgx
