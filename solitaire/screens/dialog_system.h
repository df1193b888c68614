#pragma once
// The solitaire dialogs: a yes/no question, the options and the theme choice. Each is made from its
// template on first use, one is on screen at a time, and a new one opens only after the current one
// has been told to close. While a dialog is current the table behind it is blurred.

#include <functional>
#include <string>
#include <vector>

#include "common/single_instance.h"
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui.h"

namespace Games::solitaire {

class DialogInterface : public engine::Component {
public:
    static constexpr const char* kIsOpen = "IsOpen";
    static constexpr const char* kIsClose = "IsClose";
    // The animator state whose end deactivates the dialog.
    static constexpr const char* kCloseState = "Close";

    engine::Ref<engine::Animator> controller;
    int AnimtionClose = 0;
    int AnimationOpen = 0;

    void Awake() override;

    virtual void OnTouchEscape() {}
    // Activates the dialog, plays its open animation and blurs the table.
    virtual void Show();
    // Calls the callback; the dialogs below also hide.
    virtual void Close(const std::function<void()>& OnClose);
    virtual void Close() {}
    // Plays the close animation; if this is the current dialog it stops being current and the blur
    // goes (unless a result panel holds it). The object stays active until the animation ends.
    virtual void Hide();
    void OnCompletedHide();

protected:
    // Shows the layout of the game's theme and puts it first among its siblings.
    void SwitchThemeLayout(const engine::Ref<engine::GameObject>& contentDefault,
                           const engine::Ref<engine::GameObject>& contentCandy);
};

class DialogYesNo : public DialogInterface {
public:
    std::vector<engine::Ref<engine::Text>> UITitle;
    std::vector<engine::Ref<engine::Text>> UIMessage;
    engine::Ref<engine::GameObject> Content_Default;
    engine::Ref<engine::GameObject> Content_Candy;
    std::string title;
    std::string message;
    std::function<void()> OnClose;
    std::function<void()> OnYes;
    std::function<void()> OnNo;

    void Init(std::string title, std::string message, std::function<void()> OnYes, std::function<void()> OnNo,
              std::function<void()> OnClose);
    void Show() override;
    // The buttons. Each closes the dialog, then the yes, no or close action runs, then the close
    // callback, which runs on every way out.
    void Yes();
    void No();
    void Close() override;
    void Close(const std::function<void()>& callback) override;

private:
    // Takes the stored actions before anything runs, so an action that opens the question again keeps
    // its own new actions.
    void Finish(std::function<void()> choice);
};

class DialogOptions : public DialogInterface {
public:
    engine::Ref<engine::GameObject> Content_Default;
    engine::Ref<engine::GameObject> Content_Candy;
    std::vector<engine::Ref<engine::Toggle>> Handle;
    std::vector<engine::Ref<engine::Toggle>> Sound;
    std::vector<engine::Ref<engine::Toggle>> Music;

    void Show() override;
    void OnEnable() override;
    void Start() override;
    void ShowThemesDialog();
    void Close(const std::function<void()>& callback) override;

private:
    void HandleChanged(bool v);
    void SoundChanged(bool v);
    void MusicChanged(bool v);
    bool syncing_ = false;
};

class DialogThemes : public DialogInterface {
public:
    engine::Ref<engine::GameObject> Content_Default;
    engine::Ref<engine::GameObject> Content_Candy;

    void Show() override;
    // 1 chooses Candy, any other id Default; then the dialog closes.
    void ChangeTheme(int id);
    void Close(const std::function<void()>& callback) override;
};

class DialogSystem : public Games::SingleInstance<DialogSystem> {
public:
    engine::Ref<DialogInterface> CurrentDialog;
    engine::Prefab templateDialogYesNo;
    engine::Prefab templateDialogThemes;
    engine::Prefab templateDialogOptions;
    engine::Ref<DialogYesNo> dialogYesNo;
    engine::Ref<DialogThemes> dialogThemes;
    engine::Ref<DialogOptions> dialogOptions;

    void ShowYesNo(const std::string& title, const std::string& message, std::function<void()> OnYes = {},
                   std::function<void()> OnNo = {}, std::function<void()> OnClose = {});
    void ShowDialogThemes();
    void ShowDialogOptions();
    // A deactivated clone of the template under this object; nullptr without a template.
    engine::GameObject* InstanceDialog(const engine::Prefab& templ, const std::string& name);
    void DoShow(DialogInterface& dialog);
    bool IsHaveDialogUsing() const { return static_cast<bool>(CurrentDialog); }

private:
    engine::Task ShowDialog(engine::Ref<DialogInterface> dialog);
    template <class T>
    T* Ensure(engine::Ref<T>& slot, const engine::Prefab& templ, const std::string& name);
};

}  // namespace Games::solitaire
