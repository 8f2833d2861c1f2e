/*
 * Binds the keypad's buttons and the keyboard to the same callbacks and draws whatever text the
 * controller sends to the display. The controller speaks in digits and the fixed words "Error" and
 * "Unlocked"; the view picks the colour and highlight from these and swaps in a translated word
 * for the player. Update polls the keyboard and counts down the highlight. Keyboard input works
 * only between Listen and Unlisten, as the stored callbacks mark the view as bound.
 */
#include "locks/codelock/CodeLock.h"
#include "localization/Interfaces.h"
#include "locks/widgets/Button.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLabel.h"
#include "shell/audio/QuestSound.h"

namespace Vaultry::Ui {

void CodeLock::Listen(std::function<void(const std::string&)> onNum, std::function<void()> onReset,
                      std::function<void()> onBack) {
    // The keys' faces are symbols, not words: written here rather than in the view or the table.
    for (size_t i = 0; i < _nums.size(); ++i)
        if (auto b = _nums[i].Lock())
            if (auto label = b->gameObject().GetComponentInChildren<Platform::UiLabel>(true).Lock())
                label->SetText(std::to_string(i));
    if (auto b = _reset.Lock())
        if (auto label = b->gameObject().GetComponentInChildren<Platform::UiLabel>(true).Lock()) label->SetText("C");
    // Buttons keep their own copies of the callbacks; these two serve the keyboard in Update, and
    // _onNum also tells Listening that the view is bound.
    _onNum = onNum;
    _onReset = onReset;
    if (auto b = _reset.Lock()) b->Listen(onReset);
    if (auto b = _back.Lock()) b->Listen(onBack);
    if (auto b = _backdrop.Lock()) b->Listen(onBack);
    // A key's place in _nums is its digit, so the list must run from 0 upwards. The digit's text
    // is captured by value and outlives the loop.
    for (size_t i = 0; i < _nums.size(); ++i)
        if (auto b = _nums[i].Lock()) b->Listen([onNum, digit = std::to_string(i)] { onNum(digit); });
}

void CodeLock::Unlisten() {
    // Clearing these stops the keyboard, while the calls below stop the buttons; both are needed
    // to unbind the view.
    _onNum = nullptr;
    _onReset = nullptr;
    if (auto b = _reset.Lock()) b->Unlisten();
    if (auto b = _back.Lock()) b->Unlisten();
    if (auto b = _backdrop.Lock()) b->Unlisten();
    for (auto& n : _nums)
        if (auto b = n.Lock()) b->Unlisten();
}

void CodeLock::Reset() { SetQueue(""); }

void CodeLock::SetQueue(const std::string& text) {
    auto screen = _screen.Lock();
    if (!screen) return;
    screen->SetText(Shown(text));
    // A word in a long language shrinks to the display's width on one line; digits keep the view's size.
    if (_digitSize < 0) _digitSize = screen->FontSize();
    // The full size is restored before measuring, since the previous text may have been shrunk and
    // would otherwise make this one smaller still.
    screen->SetFontSize(_digitSize);
    screen->SetWrap(false);
    if (auto rect = screen->gameObject().GetComponent<Platform::RectTransform>().Lock()) {
        // The text may fill 94% of the display. On a display 200 wide the limit is 188, so a word
        // measuring 235 at size 40 is scaled to 40 * 188 / 235 = 32. A display without width is
        // left at full size.
        const float width = rect->Size().x * 0.94f, used = screen->PreferredSize().x;
        if (used > width && width > 0) screen->SetFontSize(_digitSize * width / used);
    }
    // The state is read from the controller's word, not the translated one on the screen, so
    // colours and highlight work in every language. Any other text also ends a running highlight.
    const bool solved = text == "Unlocked";
    screen->SetColor(text == "Error" ? _errorColor : solved ? _solvedColor : _textColor);
    _highlightLeft = solved ? HighlightSeconds : 0;
    if (auto glow = _highlight.Lock()) glow->SetActive(solved);
}

// An unknown number gives an empty handle and therefore no sound.
void CodeLock::PlaySound(int number) {
    Platform::Handle<Common::QuestSound> sound = number == ClickSound   ? _click
                                                 : number == ErrorSound ? _error
                                                 : number == SuccessSound ? _ok
                                                                          : Platform::Handle<Common::QuestSound>();
    if (auto s = sound.Lock()) s->PlaySound();
}

// Returns the text as shown, so a translated word rather than "Error" or "Unlocked". The static
// string keeps the returned reference valid when there is no display.
const std::string& CodeLock::Display() const {
    static const std::string none;
    auto screen = _screen.Lock();
    return screen ? screen->Text() : none;
}

// Digits pass through untouched. The two state words are looked up, and an empty translation falls
// back to the original word just as a failed lookup does.
std::string CodeLock::Shown(const std::string& text) const {
    if (!_texts || (text != "Error" && text != "Unlocked")) return text;
    try {
        std::string word = _texts->Get(text == "Error" ? "Lock:Error" : "Lock:Unlocked");
        return word.empty() ? text : word;
    } catch (const std::exception&) {
        return text; // a table without the key: the display keeps its own word
    }
}

void CodeLock::Inject(Platform::Container& container) {
    _input = container.TryResolve<Platform::Input>();
    _texts = container.TryResolve<Kestrel::Localization::ILocalization>();
}

void CodeLock::Update() {
    // The countdown comes before the keyboard's early return, so the highlight also goes out on a
    // view that has been unbound or has no keyboard.
    if (_highlightLeft > 0) {
        _highlightLeft -= Time().DeltaTime();
        if (_highlightLeft <= 0)
            if (auto glow = _highlight.Lock()) glow->SetActive(false);
    }
    if (!_input || !_onNum) return;
    const char key = _input->KeyDown();
    // A digit counts only if the view has a key for it: with six keys, '5' is accepted and '7' is
    // ignored.
    if (key >= '0' && key <= '9' && static_cast<size_t>(key - '0') < _nums.size()) {
        auto onNum = _onNum; // the callback may unbind the view
        onNum(std::string(1, key));
    } else if (key == Platform::Input::Backspace && _onReset) {
        auto onReset = _onReset;
        onReset();
    }
}

void CodeLock::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<CodeLock>("Ui.CodeLock")
        .Base<CodelockBase>(reg)
        .Field("_back", &CodeLock::_back)
        .Field("_backdrop", &CodeLock::_backdrop)
        .Field("_reset", &CodeLock::_reset)
        .Field("_nums", &CodeLock::_nums)
        .Field("_screen", &CodeLock::_screen)
        .Field("_click", &CodeLock::_click)
        .Field("_error", &CodeLock::_error)
        .Field("_ok", &CodeLock::_ok)
        .Field("_highlight", &CodeLock::_highlight)
        .Field("_textColor", &CodeLock::_textColor)
        .Field("_errorColor", &CodeLock::_errorColor)
        .Field("_solvedColor", &CodeLock::_solvedColor);
}

} // namespace Vaultry::Ui
