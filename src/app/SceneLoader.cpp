#include "app/SceneLoader.h"

#include "actors/player/FirstPersonControl.h"
#include "app/Application.h"
#include "app/Arrival.h"
#include "app/Failure.h"
#include "app/developer/CheatsManager.h"
#include "app/services/NotifyController.h"
#include "engine/base/Resources.h"
#include "engine/model/Model.h"
#include "engine/model/terrain/Groundwork.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "host/TessarySharedLogic.h"
#include "host/TokenManager.h"
#include "kit/FadeView.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/Dialog.h"
#include "rules/design/IslandMap.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "screens/rewards/StartGift.h"
#include "services/BuildSettings.h"
#include "services/analytics/AnalManager.h"
#include "services/diagnostics/CrashReportController.h"
#include "services/diagnostics/LogManager.h"
#include "services/settings/SettingsController.h"
#include "world/building/Building.h"
#include "world/island/IslandMapTool.h"

namespace mt {
namespace {

constexpr std::string_view InfoDotsVariants[] = {".", "..", "...", "....", ".....", ""};
constexpr float DotTime = 0.3f;
constexpr float FadeTime = 2;

Global<LogManager> logManager;

void StartServices() {
    if (!logManager.InUse()) {
        Log::Info("initing log manager");
        *logManager;
    }
    if (!AnalManager::Inited()) {
        Log::Info("initing analytics manager");
        AnalManager::Init();
    }
    if (!CrashReportController::IsSessionStarted()) {
        Log::Info("initing crash reports");
        CrashReportController::Init();
    }
    NotifyController::Instance();
}

/// Begins to build the models that a scene shows by its content alone: its own, its strewing's and those of the
/// objects of its island's map, the player's and the raft's. Gives the scene's tree, uncreated, or null when its
/// content cannot be read, which is for the load itself to report.
std::unique_ptr<Node> ForeseeModels(std::string_view scene) {
    std::unique_ptr<Node> tree;
    std::vector<ModelData::Order> orders;
    try {
        tree = Assembly::Build(Blueprint::Load(World::ScenePath(scene)));
        orders = ModelsIn(*tree);
        std::vector<std::string> templates = Arrival::TemplatesFor(*tree);
        if (InslandsMapping::HasMap(scene))
            std::ranges::copy(IslandMapTool::TemplatesOf(scene), std::back_inserter(templates));
        for (const std::string& path : templates)
            std::ranges::move(ModelsIn(*Assembly::Build(Blueprint::Load(path))), std::back_inserter(orders));
    } catch (const std::exception&) {
        return nullptr;
    }
    ModelData::Foresee(orders);
    return tree;
}

/// Then, once the player's game has come, those of the structure and the furniture that it sets out in that scene.
void ForeseeSavedModels(const Node& scene) {
    try {
        ModelData::Foresee(ModelsOfSavedBuilds(scene));
    } catch (const std::exception&) {
        // The same.
    }
}

} // namespace

void SceneLoader::Load(std::string_view sceneName) {
    Arrival::Requested();
    *_sceneToLoad = sceneName;
    TessarySharedLogic::Instance()->Save();
    Scene::Load(SceneNames::LoadingScene);
    if (HasGame()) Rules<StatisticModule>().StoreStatitic(ActionType::Travel, *_sceneToLoad, 1);
}

void SceneLoader::FullReload() {
    SingletonTrellacts::DestroyAll();
    // The scene would otherwise run on until the end of the frame, without the views and managers that it relies on.
    for (const Ref<Node>& node : Scene::Top().Children()) node->Destroy();
    TokenManager::Reset();
    *Dialog::IsLockMove = false;
    Scene::Load(SceneNames::LoadingScene);
    _sceneToLoad->clear();
}

void SceneLoader::CheckFirstScene(std::string_view firstScene, bool developer) {
    if (!Scene::Exists(firstScene)) {
        std::vector<std::string> names;
        for (const std::string& scene : BuildSettings::Get().scenes)
            if (developer || !SceneNames::IsDeveloperScene(scene)) names.push_back(scene);
        // The names are for the terminal: the box that the player sees says only what went wrong.
        fmt::print(stderr, "--scene takes one of {}\n", fmt::join(names, ", "));
        throw Error("there is no scene \"{}\"", firstScene);
    }
    // The developers' scenes try out one piece each, inside a loaded game like any island.
    if (firstScene.starts_with(SceneNames::DeveloperScenes) && !developer)
        throw Error("the scene \"{}\" is for developers only", firstScene);
}

void SceneLoader::SceneLoadHandler(std::string_view firstScene) {
    CheckFirstScene(firstScene, Application::IsDeveloper());
    const bool direct = firstScene == SceneNames::PrivacyPolicyScene || firstScene == SceneNames::LoadingScene;
    if (!direct) *_sceneToLoad = firstScene;
    Scene::Open(direct ? firstScene : SceneNames::LoadingScene);
}

void SceneLoader::Foresee(IVec2 screenSize) {
    const Json& card = Resources::LoadJson("UI/TitleCard");
    const auto picture = std::ranges::find_if(card["children"].Items(), [](const Json& child) {
        const Json* name = child.Find("name");
        return name && name->AsText() == "Picture";
    });
    if (picture == card["children"].Items().end()) throw Error("the title card has no picture");
    Vec2 box;
    Read((*picture)["size"], box);
    // Drawn as an image fills its box without a border: scaled to cover it.
    const SpritePtr sprite = Sprite::Load((*picture)["sprite"].AsText());
    const Vec2 zoom = box / sprite->Size();
    Atlas::Shared().Foresee(sprite, std::max(zoom.x, zoom.y) * Canvas::ScaleFactor(screenSize), false);
}

void SceneLoader::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_versionText));
    fields.Required(MT_FIELD(_titleText));
    fields.Required(MT_FIELD(_informationText));
    fields.Required(MT_FIELD(_loadingindicator));
}

void SceneLoader::OnCreate() {
    _versionText->SetText(Format("v.{0} {1} {2}", Constants::Version(), Constants::IsProVersion() ? "PRO" : "", ""));
    _loadingindicator->fillAmount = 0;
    // While this screen stands, nothing else would ever take it away.
    Scene::LoadFailed().Add(this, [](const std::string& problem) { Failure::End(ContentError(problem)); });
    StartServices();
}

void SceneLoader::OnStart() {
    Screen::SetKeepAwake(true);
    Screen::SetFrameRateCap(SettingsController::GetSettingsByTypeAsBool(SettingsType::FpsLock) ? 60 : 30);
    Start(InitializeSharedLogic());
    SettingsController::UpdateVolumeLevel();
}

void SceneLoader::OnFrame() {
    _titleText->SetText(Localize("loading_islands_key").append(InfoDotsVariants[_infodotNumber]));
    _informationText->SetText(HasGame() ? Localize("generate_island_objects_key")
                                        : Localize(TessarySharedLogic::Instance()->StartUpStatus()));
    _timer += Time::Delta();
    if (_timer <= DotTime) return;
    _infodotNumber = (_infodotNumber + 1) % std::size(InfoDotsVariants);
    _timer = 0;
}

Routine SceneLoader::InitializeSharedLogic() {
    // Meanwhile the ground of the scene that the player most likely goes to is made on the side: he cannot tell where
    // until his game has come.
    const std::string likely = _sceneToLoad->empty() ? std::string(SceneNames::StartScene) : *_sceneToLoad;
    ModelData::ForgetForeseen();
    std::unique_ptr<Node> foreseen;
    if (!TessarySharedLogic::Instance()->IsInitialized()) {
        Groundwork::Prepare(likely);
        foreseen = ForeseeModels(likely);
    }
    while (!TessarySharedLogic::Instance()->IsInitialized()) co_await NextFrame();
    try {
        Arrival::SetUpManagers();
        SettingsController::SetDeafultOptions();
        if (_sceneToLoad->empty()) {
            const bool atSea = Rules<IslandObjectsModule>().IsFirstIslandExitted();
            *_sceneToLoad = atSea ? SceneNames::WorldMap : SceneNames::StartScene;
        }
        if (*_sceneToLoad != likely) {
            Groundwork::Prepare({});
            ModelData::ForgetForeseen();
        } else if (foreseen) {
            ForeseeSavedModels(*foreseen);
        }
        foreseen.reset();
        co_await LoadScseneAsync();
    } catch (const std::exception& error) {
        Failure::End(error);
    }
}

Routine SceneLoader::LoadScseneAsync() {
    if (Application::IsDeveloper()) CheatsManager::Install();
    Scene::LoadHeld(*_sceneToLoad);
    while (Scene::LoadProgress() < 0.9f) {
        _loadingindicator->fillAmount = Scene::LoadProgress();
        co_await NextFrame();
    }
    _loadingindicator->fillAmount = 0.98f;
    const bool isIsland = *_sceneToLoad != SceneNames::WorldMap && !SceneNames::IsDeveloperScene(*_sceneToLoad);
    SimpleUI::CloseAll();
    Arrival::PreloadViews(isIsland);
    SimpleUI::GetOrCreate<FadeView>().Show(FadeTime, SimpleUI::Hide<FadeView>, FadeType::FadeOut);
    if (isIsland) {
        Rules<IslandObjectsModule>().EnterIsland(*_sceneToLoad);
        AnalManager::OnEnterIsland(*_sceneToLoad);
    }
    Arrival::Expect();
    Scene::AllowActivation();
    OfferStartGift();
}

} // namespace mt
