/*
 * Parses the text form of dialog resources into a map by dialog id. A "dialog" line opens a
 * dialog, and the item lines after it are added to that dialog until the next one starts. Each
 * line is split into plain words and an optional quoted text, then checked word by word, with Fail
 * given the path and line of the first mistake. The code after a Fail call counts on it not
 * returning.
 */
#include "host/sim/DialogResource.hpp"

#include <sstream>
#include <stdexcept>

#include "host/sim/ResourceFile.hpp"

namespace host::sim {

namespace {

// Ties a kind to its word in the resource file. KindName reads the table one way and
// ReadDialogResources the other, so a new kind needs an entry here for both.
struct KindWord {
    ItemKind kind;
    const char* word;
};

constexpr KindWord kindWords[] = {
    {ItemKind::Button, "button"},       {ItemKind::IconButton, "iconbutton"}, {ItemKind::IconItem, "icon"},
    {ItemKind::PictureItem, "picture"}, {ItemKind::LeftText, "text"},         {ItemKind::TextEdit, "edit"},
    {ItemKind::PopUp, "popup"},         {ItemKind::ListView, "listview"},     {ItemKind::ListBox, "listbox"},
    {ItemKind::ScrollBar, "scrollbar"}, {ItemKind::Separator, "separator"},
};

// Digits only, so signs are refused and no coordinate or size can be negative. The limit of 6
// digits keeps the value at 999999 or less, which std::stoi can always hold.
int Number(const std::string& word, const std::string& path, int line) {
    if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos)
        Fail(path, line, "bad number \"" + word + "\"");
    return std::stoi(word);
}

// "130x33"
void Size(const std::string& word, int& width, int& height, const std::string& path, int line) {
    // Splits at the first x: "130x33" gives 130 and 33, while "130x33x2" fails because "33x2" is
    // no number.
    std::size_t x = word.find('x');
    if (x == std::string::npos) Fail(path, line, "bad size \"" + word + "\"");
    width = Number(word.substr(0, x), path, line);
    height = Number(word.substr(x + 1), path, line);
}

// The words before the quoted text, and the text (empty when there is none).
void Split(const std::string& body, std::vector<std::string>& words, std::string& quoted) {
    // Everything from the first quote on belongs to the text, so settings have to stand before it.
    // For 1 button 10 20 80 22 "OK" the words are the six before the quote, and quoted is "OK"
    // with its quote marks. Without a quote, substr takes the whole line.
    std::size_t quote = body.find('"');
    std::istringstream in(body.substr(0, quote));
    for (std::string word; in >> word;) words.push_back(word);
    quoted = quote == std::string::npos ? std::string() : body.substr(quote);
}

}  // namespace

const char* KindName(ItemKind kind) {
    for (const KindWord& entry : kindWords)
        if (entry.kind == kind) return entry.word;
    return "?";
}

std::map<short, DialogResource> ReadDialogResources(const std::string& path) {
    std::map<short, DialogResource> dialogs;
    // The dialog that item lines go to, null until the first "dialog" line. It points into the
    // map, whose elements don't move when others are added.
    DialogResource* dialog = nullptr;
    ReadResourceLines(path, [&](int lineNumber, const std::string& body) {
        std::vector<std::string> words;
        std::string quoted;
        Split(body, words, quoted);
        if (words.empty()) Fail(path, lineNumber, "text without a dialog or item");
        std::u16string text = quoted.empty() ? std::u16string() : Unquote(quoted, path, lineNumber);

        if (words[0] == "dialog") {
            if (words.size() != 5 || (words[2] != "modal" && words[2] != "palette"))
                Fail(path, lineNumber, "expected: dialog ID modal|palette WIDTH HEIGHT \"title\"");
            DialogResource next;
            int id = Number(words[1], path, lineNumber);
            if (id <= 0 || id > 32767) Fail(path, lineNumber, "dialog ids run from 1 to 32767");
            next.id = static_cast<short>(id);
            next.palette = words[2] == "palette";
            next.width = Number(words[3], path, lineNumber);
            next.height = Number(words[4], path, lineNumber);
            next.title = text;
            // emplace leaves an existing entry alone and reports it through added, so a repeated
            // id is an error and doesn't overwrite the first dialog.
            auto [at, added] = dialogs.emplace(next.id, next);
            if (!added) Fail(path, lineNumber, "dialog " + words[1] + " defined twice");
            dialog = &at->second;
            return;
        }
        if (dialog == nullptr) Fail(path, lineNumber, "item outside a dialog");
        if (words.size() < 6) Fail(path, lineNumber, "expected: NUMBER KIND X Y WIDTH HEIGHT [key=value...]");
        ItemResource item;
        int number = Number(words[0], path, lineNumber);
        // Numbers without gaps let the rest of the code find item n at index n - 1. After two
        // items only 3 is accepted.
        if (number != static_cast<int>(dialog->items.size()) + 1)
            Fail(path, lineNumber, "items must be numbered 1, 2, ... in order");
        item.number = static_cast<short>(number);
        bool known = false;
        for (const KindWord& entry : kindWords)
            if (words[1] == entry.word) {
                item.kind = entry.kind;
                known = true;
            }
        if (!known) Fail(path, lineNumber, "unknown item kind \"" + words[1] + "\"");
        item.rect = {Number(words[2], path, lineNumber), Number(words[3], path, lineNumber),
                     Number(words[4], path, lineNumber), Number(words[5], path, lineNumber)};
        // An item may touch the edge: in a dialog 200 wide, x 120 with width 80 fits, and width 81
        // fails.
        if (item.rect.x + item.rect.width > dialog->width || item.rect.y + item.rect.height > dialog->height)
            Fail(path, lineNumber, "item " + words[0] + " lies outside its dialog");
        bool labelled = false;
        for (std::size_t i = 6; i < words.size(); ++i) {
            // A word without "=" becomes a key with an empty value, which is how the bare word
            // label gets through. For image the empty value fails in Number. If a key is repeated,
            // the last one counts.
            std::size_t eq = words[i].find('=');
            std::string key = words[i].substr(0, eq);
            std::string value = eq == std::string::npos ? std::string() : words[i].substr(eq + 1);
            if (key == "image")
                item.image = Number(value, path, lineNumber);
            else if (key == "label" && value.empty())
                labelled = true;
            else if (key == "view" && (value == "icons" || value == "list"))
                item.listMode = value == "list";
            else if (key == "images")
                Size(value, item.imageWidth, item.imageHeight, path, lineNumber);
            else if (key == "cells")
                Size(value, item.cellWidth, item.cellHeight, path, lineNumber);
            else
                Fail(path, lineNumber, "unknown setting \"" + words[i] + "\"");
        }
        // A labelled item's quoted text is its label, not a text it shows.
        (labelled ? item.label : item.text) = text;
        dialog->items.push_back(item);
    });
    return dialogs;
}

}  // namespace host::sim
