// The host's save-file dialog: a modal window of the host's own, made from a dialog
// resource the host defines, in which the scripted user types the file's path
// (relative to the current folder, as the dialog's folder is) and clicks "Lagre", or
// clicks "Avbryt" or closes it.

#include <boost/filesystem.hpp>

#include "host/sim/DialogManager.hpp"

namespace host::sim {

namespace {

enum SaveItem : short { saveButton = 1, cancelButton = 2, nameLabel = 3, nameField = 4 };

DialogResource SaveFileResource(const GS::UniString& title, const GS::UniString& proposedName) {
    DialogResource resource;
    resource.id = saveFileDialogId;
    resource.width = 460;
    resource.height = 110;
    resource.title = title.ToU16();
    auto item = [&](ItemKind kind, Rect rect, std::u16string text) {
        ItemResource entry;
        entry.number = static_cast<short>(resource.items.size() + 1);
        entry.kind = kind;
        entry.rect = rect;
        entry.text = std::move(text);
        resource.items.push_back(std::move(entry));
    };
    item(ItemKind::Button, {315, 72, 130, 23}, u"Lagre");
    item(ItemKind::Button, {175, 72, 130, 23}, u"Avbryt");
    item(ItemKind::LeftText, {15, 15, 80, 23}, u"Filnavn:");
    item(ItemKind::TextEdit, {95, 15, 350, 23}, proposedName.ToU16());
    return resource;
}

// "Lagre" saves under the name in the field, unless it is empty; "Avbryt" cancels.
class SaveButton : public DG::ItemObserver {
public:
    SaveButton(DG::ModalDialog& dialog, short number, bool& saved)
        : button(dialog, number), dialog(dialog), number(number), saved(saved) {
        button.Attach(*this);
    }
    ~SaveButton() override { button.Detach(*this); }
    void ItemClicked(const DG::ItemClickEvent&) override {
        if (number == saveButton && DG::TextEdit(dialog, nameField).GetText().IsEmpty()) return;
        saved = number == saveButton;
        dialog.PostCloseRequest(saved ? DG::Accept : DG::Cancel);
    }

private:
    DG::Button button;
    DG::ModalDialog& dialog;
    short number;
    bool& saved;
};

}  // namespace

}  // namespace host::sim

bool DGSaveFileDialog(const GS::UniString& title, const GS::UniString& proposedName, IO::Location* chosen) {
    host::sim::DialogManager::Instance().DefineHostDialog(host::sim::SaveFileResource(title, proposedName));
    DG::ModalDialog dialog(0, host::sim::saveFileDialogId, 0);
    bool saved = false;
    GS::UniString name;
    {
        host::sim::SaveButton save(dialog, host::sim::saveButton, saved);
        host::sim::SaveButton cancel(dialog, host::sim::cancelButton, saved);
        dialog.Invoke();
        name = DG::TextEdit(dialog, host::sim::nameField).GetText();
    }
    if (!saved || chosen == nullptr) return saved;
    const boost::filesystem::path path = boost::filesystem::absolute(name.ToCStr(CC_UTF8).c_str());
    *chosen = IO::Location(GS::UniString(path.string(), CC_UTF8));
    return true;
}
