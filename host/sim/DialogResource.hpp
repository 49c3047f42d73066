#pragma once
// The add-on's dialog resources, read from resources/dialogs.txt (the format is
// described at the top of that file).

#include <map>
#include <string>
#include <vector>

#include "host/api/DG.hpp"

namespace host::sim {

using ItemKind = DG::ItemKind;

// The resource word of a kind ("button", "listview", ...).
const char* KindName(ItemKind kind);

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ItemResource {
    short number = 0;
    ItemKind kind = ItemKind::LeftText;
    Rect rect;
    std::u16string text;
    int image = 0;          // resource image number shown by icons and pictures, 0 none
    std::u16string label;   // what an image item shows in words (the words on its image), for people
    bool listMode = false;  // list views: list (true) or icons
    int imageWidth = 0;     // list views: the size images are drawn at
    int imageHeight = 0;
    int cellWidth = 0;  // list views: the size of one cell
    int cellHeight = 0;
};

struct DialogResource {
    short id = 0;
    bool palette = false;
    int width = 0;
    int height = 0;
    std::u16string title;
    std::vector<ItemResource> items;  // item n at n - 1
};

// Throws std::runtime_error naming the file and line of the first malformed entry.
std::map<short, DialogResource> ReadDialogResources(const std::string& path);

}  // namespace host::sim
