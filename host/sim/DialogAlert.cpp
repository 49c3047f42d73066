// The host's alert: a modal window of the host's own, made from a dialog resource
// the host defines, that the scripted user answers with a click on one of its
// buttons (or closes, which answers the last button).

#include <memory>
#include <vector>

#include "host/sim/DialogManager.hpp"

namespace host::sim {

namespace {

constexpr int alertWidth = 440;
constexpr int alertHeight = 170;
constexpr int buttonWidth = 130;
constexpr int buttonHeight = 23;
constexpr int margin = 15;

// Buttons 1 to n from the right edge leftwards, the default outermost; then the
// message and the explanation.
DialogResource AlertResource(const GS::UniString& title, const GS::UniString& largeText,
                             const GS::UniString& smallText, const std::vector<std::u16string>& buttons) {
    DialogResource resource;
    resource.id = alertDialogId;
    resource.width = alertWidth;
    resource.height = alertHeight;
    resource.title = title.ToU16();
    short number = 1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ItemResource button;
        button.number = number++;
        button.kind = ItemKind::Button;
        button.rect = {alertWidth - margin - static_cast<int>(i + 1) * (buttonWidth + 10) + 10,
                       alertHeight - margin - buttonHeight, buttonWidth, buttonHeight};
        button.text = buttons[i];
        resource.items.push_back(std::move(button));
    }
    ItemResource message;
    message.number = number++;
    message.kind = ItemKind::LeftText;
    message.rect = {margin, margin, alertWidth - 2 * margin, 40};
    message.text = largeText.ToU16();
    resource.items.push_back(message);
    ItemResource explanation = message;
    explanation.number = number;
    explanation.rect = {margin, margin + 45, alertWidth - 2 * margin, 60};
    explanation.text = smallText.ToU16();
    resource.items.push_back(std::move(explanation));
    return resource;
}

// Each button ends the alert's loop with its number.
class AlertButton : public DG::ItemObserver {
public:
    AlertButton(DG::ModalDialog& alert, short number, short& answer)
        : button(alert, number), alert(alert), number(number), answer(answer) {
        button.Attach(*this);
    }
    ~AlertButton() override { button.Detach(*this); }
    void ItemClicked(const DG::ItemClickEvent&) override {
        answer = number;
        alert.PostCloseRequest(DG::Accept);
    }

private:
    DG::Button button;
    DG::ModalDialog& alert;
    short number;
    short& answer;
};

}  // namespace

}  // namespace host::sim

short DGAlert(DG::AlertType /*type*/, const GS::UniString& title, const GS::UniString& largeText,
              const GS::UniString& smallText, const GS::UniString& button1, const GS::UniString& button2,
              const GS::UniString& button3) {
    std::vector<std::u16string> buttons;
    for (const GS::UniString* text : {&button1, &button2, &button3})
        if (!text->ToU16().empty()) buttons.push_back(text->ToU16());
    if (buttons.empty()) buttons.push_back(u"OK");
    host::sim::DialogManager::Instance().DefineHostDialog(
        host::sim::AlertResource(title, largeText, smallText, buttons));

    DG::ModalDialog alert(0, host::sim::alertDialogId, 0);
    short answer = 0;
    std::vector<std::unique_ptr<host::sim::AlertButton>> observers;
    for (short number = 1; number <= static_cast<short>(buttons.size()); ++number)
        observers.push_back(std::make_unique<host::sim::AlertButton>(alert, number, answer));
    alert.Invoke();
    return answer != 0 ? answer : static_cast<short>(buttons.size());
}
