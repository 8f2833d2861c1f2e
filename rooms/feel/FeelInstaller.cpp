/*
 * Binds the tap feedback, the level moments and the game texts into a container. The feedback
 * signals are declared first, then factories gather the services each object needs. Views, the
 * door and the UI root are handed over as functions, so views and door are looked up when asked
 * for and not when the object is built. Those functions keep raw pointers to the container or the
 * scene, which must therefore outlive the built objects.
 */
#include "rooms/feel/FeelInstaller.h"
#include "backpack/containers/CellContainer.h"
#include "objects/Signals.h"
#include "platform/assets/Assets.h"
#include "platform/di/Container.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRoot.h"
#include "rooms/feel/LevelMoments.h"
#include "rooms/feel/TapFeedback.h"
#include "rooms/gameplay/RoomBackground.h"
#include "rooms/screen/Game.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/gui/Bindings.h"
#include "shell/gui/NavigationStackNoRoot.h"

namespace Vaultry::Installers {

void DeclareFeedbackSignals(Platform::SignalBus& signals) {
    // The check lets this run again, or after someone else has declared a signal, without
    // declaring it twice.
    if (!signals.IsDeclared<Tessel::Signals::OnRefused>()) signals.DeclareSignal<Tessel::Signals::OnRefused>();
    if (!signals.IsDeclared<Tessel::Signals::OnPlainTap>()) signals.DeclareSignal<Tessel::Signals::OnPlainTap>();
}

void InstallFeel(Platform::Container& c, const FeelSettings& settings) {
    DeclareFeedbackSignals(c.Signals());
    // Copied out because the functions below may run after this call, when the settings may be
    // gone.
    Platform::Handle<Platform::UiRoot> uiRoot = settings.uiRoot;
    auto rootOf = [uiRoot] { return uiRoot; };
    // The factories' own parameter hides the outer c, so functions that live on inside the built
    // objects capture this pointer instead.
    Platform::Container* container = &c;

    c.Bind<Feel::TapFeedback>().FromMethod([rootOf, container](Platform::Container& c) {
        Feel::TapFeedback::Dependencies d;
        d.signals = &c.Signals();
        // Resolve is used for what the object must have, TryResolve for what may be missing. Raw
        // pointers do not keep a service alive, so its owner has to outlast the object.
        d.tweens = c.Resolve<Platform::Tweens>().get();
        d.scene = c.Resolve<Platform::Scene>().get();
        d.camera = c.Resolve<Platform::Camera>().get();
        d.assets = c.TryResolve<Platform::Assets>().get();
        d.audio = c.TryResolve<Common::AudioPlayer>();
        d.inventory = c.TryResolve<Backpack::CellContainer>();
        d.uiRoot = rootOf;
        d.view = [container] { return Platform::Handle<Ui::Game>(container->TryResolve<Ui::Game>()); };
        return std::make_shared<Feel::TapFeedback>(std::move(d));
    });

    // Binding the view takes both the template and the loader. A UI root that is gone yields an
    // empty parent handle.
    if (settings.moments && settings.loader) {
        auto root = uiRoot.Lock();
        Kestrel::Gui::BindView<Ui::Moments>(c, root ? root->gameObject().Self() : Platform::Handle<Platform::GameObject>(),
                                            settings.loader, settings.moments);
    }
    auto texts = settings.texts;
    c.Bind<GameTexts>().FromInstance(std::make_shared<GameTexts>(GameTexts{texts}));
    c.Bind<Feel::LevelMoments>().FromMethod([rootOf, container, texts](Platform::Container& c) {
        Feel::LevelMoments::Dependencies d;
        d.tweens = c.Resolve<Platform::Tweens>().get();
        d.camera = c.Resolve<Platform::Camera>().get();
        d.assets = c.TryResolve<Platform::Assets>().get();
        d.audio = c.TryResolve<Common::AudioPlayer>();
        d.uiRoot = rootOf;
        d.texts = texts;
        d.view = [container] { return Platform::Handle<Ui::Moments>(container->TryResolve<Ui::Moments>()); };
        d.gameShown = [container] {
            // Only a game screen already made is asked: asking must not make one.
            auto stack = container->TryResolve<Kestrel::Gui::NavigationStackNoRoot>();
            // True only while a game screen is on top of the stack; another screen over it, or no
            // stack, gives false.
            return stack && std::dynamic_pointer_cast<Ux::Game>(stack->Top()) != nullptr;
        };
        Platform::Scene* scene = c.Resolve<Platform::Scene>().get();
        // Searched anew at each call, so the answer follows the background the scene holds at that
        // moment; with none the handle is empty.
        d.door = [scene] {
            auto background = scene->FindObjectOfType<Gameplay::RoomBackground>(true).Lock();
            return background ? background->_door : Platform::Handle<Platform::SpriteRenderer>();
        };
        return std::make_shared<Feel::LevelMoments>(std::move(d));
    });
    // Forwards to the class binding, so the interface is served by the factory above and needs no
    // setup of its own.
    c.Bind<Helpers::ILevelMoments>().FromMethod(
        [](Platform::Container& c) -> std::shared_ptr<Helpers::ILevelMoments> { return c.Resolve<Feel::LevelMoments>(); });
}

} // namespace Vaultry::Installers
