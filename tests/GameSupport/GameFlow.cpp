/*
 * Plays the real game from a test the way a finger would, by turning items and buttons into screen
 * points and sending pointer events there. OpenGame loads the scene and has to come first, since
 * most helpers use the flow without checking it. Frames pass through Step, which also notes state
 * changes, and the waiting and playing methods are built on it. Demand works out what the packing
 * boxes still need, and the players choose their taps by that.
 */
#include "GameSupport/GameFlow.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenPointer.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"

using namespace Engine;
using Game::Inventory;
using Game::InventoryType;
using Status = Game::Inventory::Status;

namespace {
// The path of an object from its scene's top object, as scene files write it.
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (Ref<SceneObject> p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}
}  // namespace

void GameFlowTest::SetUp() { GameTest::SetUp(); }

void GameFlowTest::TearDown() {
    GameTest::TearDown();
    // Only a test that used the content overlay has switched the assets directory, so only then is
    // it reset.
    if (!contentDir.empty()) Application::SetAssetsDirectory({});
}

void GameFlowTest::OpenGame(int level) {
    SceneManager::LoadNow(std::string(Game::GameController::SceneName));
    // Set after the scene is loaded but before this method lets a frame run. The assertion below
    // only leaves this method, so a caller goes on unless it checks for the failure itself.
    Game::SaveData::PlayerDataSaver::Instance().Data().Level = level;
    ASSERT_TRUE(Flow()) << "the scene Game has no level flow";
}

Ref<Game::GameController> GameFlowTest::Flow() const { return ComponentRegistry::FindFirst<Game::GameController>(); }

// Adds the current state unless it is None or the same as the last entry, so frames reading A, A,
// B, A leave A, B, A. It looks once per frame, so a state that starts and ends within one frame
// goes unnoticed.
void GameFlowTest::Record() {
    if (auto flow = Flow(); flow && flow->CurrentState() != State::None) {
        if (states.empty() || states.back() != flow->CurrentState()) states.push_back(flow->CurrentState());
    }
}

void GameFlowTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        driver.Step();
        Record();
    }
}

// The condition is tested after each frame, so at least one frame passes even if it held from the
// start. False means that it didn't hold within maxFrames.
bool GameFlowTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (done()) return true;
    }
    return false;
}

bool GameFlowTest::RunUntilState(State state, int maxFrames) {
    // The flow is looked up anew in each frame, so the wait also works while there is none.
    return RunUntil([&] { return Flow() && Flow()->CurrentState() == state; }, maxFrames);
}

bool GameFlowTest::RunUntilPlayable(int maxFrames) {
    return RunUntil([&] { return Flow() && Flow()->GetContext().IsPickEnabled && !AnythingMoves(); }, maxFrames);
}

// ---- The finger on the board ----

bool GameFlowTest::ScreenPointOf(const Ref<Inventory>& item, Vector2& at) const {
    Ref<Camera> camera = Camera::MainCamera();
    auto collider = item->GetComponentInChildren<Collider>();
    if (!camera || !collider) return false;
    // Aims at the middle of the collider's box. The point is written before the checks below, so
    // it means something only if the result is true.
    const Vector3 p = camera->ProjectToScreen(collider->WorldBox().Centre);
    at = {p.x, p.y};
    if (ScreenPointer::TopmostAt(at)) return false;  // a screen element is in the way
    auto hits = PhysicsWorld::EveryHitAlongRay(camera->RayThroughScreen(at), 200, Layers::MaskOf("Inventory"));
    // The ray has to meet this item first. If another item stands in front of it, the tap would go
    // there, and the item counts as out of reach.
    return !hits.empty() && hits.front().Collider->GetComponentInParent<Inventory>(true) == item;
}

void GameFlowTest::Tap(const Ref<Inventory>& item) {
    Vector2 at;
    ASSERT_TRUE(ScreenPointOf(item, at)) << item->Object().Name() << " cannot be reached by a finger";
    Input::PointerMove(at);
    Input::PointerDown(at);
    // Press and release get a frame each. The release reuses the point of the press, even if the
    // item has started to move by then.
    Step();
    Input::PointerUp(at);
    Step();
}

// Lists items that stand still at the front, in shelf order. Empty entries are skipped, and being
// listed doesn't mean that a finger can reach the item.
std::vector<Ref<Inventory>> GameFlowTest::FrontItems() const {
    std::vector<Ref<Inventory>> front;
    for (const auto& item : Flow()->GetShelf()->Inventories())
        if (item && item->CurrentStatus() == Status::ShelfFront && !item->IsMoving()) front.push_back(item);
    return front;
}

// Items that are hidden don't count even if they are marked as moving. The belt counts as well, so
// a box rolling in also holds back the next tap.
bool GameFlowTest::AnythingMoves() const {
    for (const auto& item : Flow()->GetShelf()->Inventories())
        if (item && item->IsMoving() && item->Object().ActiveInHierarchy()) return true;
    return Flow()->GetConveyor()->Belt()->IsMoving();
}

// Gives one list of missing types per box, starting with the current one, so index 0 is the
// current box and 1 the next. A goal of 3 with 1 reserved adds its type twice. A box that needs
// nothing more keeps its empty list, so the indices stay aligned with the boxes.
std::vector<std::vector<InventoryType>> GameFlowTest::Demand() const {
    std::vector<std::vector<InventoryType>> boxes;
    const auto& line = Flow()->GetConveyor()->PackingBoxes();
    for (size_t b = static_cast<size_t>(Flow()->GetConveyor()->CurrentPackingBoxIndex()); b < line.size(); ++b) {
        std::vector<InventoryType> wants;
        for (const auto& goal : line[b]->PackingInventories())
            for (int n = goal.ReservedNum; n < goal.Num; ++n) wants.push_back(goal.InventoryType);
        boxes.push_back(wants);
    }
    for (const auto& parked : Flow()->GetStock()->Inventories()) {
        if (!parked) continue;
        // A parked item covers one want in the earliest box that has it and then stops. With wants
        // {A, A} and {A}, one parked A leaves {A} and {A}.
        for (auto& wants : boxes) {
            auto it = std::find(wants.begin(), wants.end(), parked->InventoryType());
            if (it != wants.end()) {
                wants.erase(it);
                break;
            }
        }
    }
    return boxes;
}

// Taps the reachable front item that serves the earliest box. False means that nothing was tapped
// and no frame has passed, so the caller has to step by itself.
bool GameFlowTest::PlayOneMove() {
    auto flow = Flow();
    if (!flow->GetContext().IsPickEnabled || AnythingMoves()) return false;
    auto box = flow->GetConveyor()->CurrentPackingBox();
    // Picking and conveyor must agree on the current box; while they differ, a tap might count for
    // another box than the one Demand starts with.
    if (box->IsCompleted() || flow->Picking()->CurrentPackingBox() != box) return false;
    const auto demand = Demand();
    Ref<Inventory> best;
    size_t bestBox = demand.size();
    for (const auto& item : FrontItems()) {
        Vector2 at;
        if (!ScreenPointOf(item, at)) continue;
        // Stopping below bestBox means that an item replaces the choice only if it serves an
        // earlier box. On a tie the first item found stays.
        for (size_t b = 0; b < demand.size() && b < bestBox; ++b) {
            if (std::find(demand[b].begin(), demand[b].end(), item->InventoryType()) != demand[b].end()) {
                best = item;
                bestBox = b;
            }
        }
    }
    if (!best) return false;
    int booked = 0;
    for (int i = 0; i < Game::Stock::SlotCount; ++i) booked += flow->GetStock()->IsReserved(i) ? 1 : 0;
    // Items for the current or the next box are tapped regardless. One for a later box must leave
    // a stock slot free: with 5 slots it goes through at 3 booked, but not at 4.
    if (bestBox > 1 && booked + 1 >= flow->GetStock()->MaxStockNum()) return false;
    Tap(best);
    return true;
}

// Only the current box is asked, so an item that a later box needs still counts as unwanted.
Ref<Inventory> GameFlowTest::UnwantedFrontItem() const {
    const auto demand = Demand();
    if (demand.empty()) return {};
    for (const auto& item : FrontItems()) {
        Vector2 at;
        if (ScreenPointOf(item, at) &&
            std::find(demand[0].begin(), demand[0].end(), item->InventoryType()) == demand[0].end())
            return item;
    }
    return {};
}

// Prefers items the current box doesn't want. At least one frame passes on each call, so a loop
// around it makes progress.
void GameFlowTest::PlayCarelessly() {
    if (!Flow()->GetContext().IsPickEnabled || AnythingMoves()) {
        Step();
        return;
    }
    Ref<Inventory> item = UnwantedFrontItem();
    Vector2 at;
    if (!item) {
        // The loop runs to the end, so the last reachable item is taken.
        for (const auto& front : FrontItems())
            if (ScreenPointOf(front, at)) item = front;
    }
    if (item) {
        Tap(item);
    } else {
        Step();
    }
}

// First waits for the Game state with picking enabled, then plays until that state ends. The limit
// applies to frames in a row without a tap, as each move resets the count. True says only that the
// state has ended, not how.
bool GameFlowTest::PlayUntilTheGameStateEnds(int maxIdleFrames) {
    int idle = 0;
    while (Flow()->CurrentState() != State::Game || !Flow()->GetContext().IsPickEnabled) {
        Step();
        if (++idle > maxIdleFrames) return false;
    }
    idle = 0;
    while (Flow()->CurrentState() == State::Game) {
        if (PlayOneMove()) {
            idle = 0;
        } else {
            Step();
            if (++idle > maxIdleFrames) return false;
        }
    }
    return true;
}

bool GameFlowTest::PlayTheTutorial() {
    if (!RunUntilState(State::Tutorial)) return false;
    // Phase one: the three items the finger shows, each once it stands free.
    const auto items = Flow()->GetShelf()->Inventories();
    // Runs from the third item in the shelf's list to the first, and waits for each to come to the
    // front and stand still before tapping it.
    for (int i = 2; i >= 0; --i) {
        const Ref<Inventory> item = items.at(static_cast<size_t>(i));
        if (!RunUntil([&] { return item->CurrentStatus() == Status::ShelfFront && !item->IsMoving(); }, 600))
            return false;
        Tap(item);
    }
    // Phase three: any three taps once the next box has rolled in.
    for (int taps = 0; taps < 3 && Flow()->CurrentState() == State::Tutorial;) {
        if (!RunUntil([&] { return !AnythingMoves() && Flow()->GetConveyor()->CurrentPackingBoxIndex() > 0; }, 900))
            return false;
        const auto demand = Demand();
        Ref<Inventory> pick;
        Vector2 at;
        for (const auto& item : FrontItems()) {
            if (!ScreenPointOf(item, at)) continue;
            // The first reachable item is the fallback, and one that the current box wants
            // replaces it and ends the search.
            if (!pick) pick = item;
            if (!demand.empty() &&
                std::find(demand[0].begin(), demand[0].end(), item->InventoryType()) != demand[0].end()) {
                pick = item;
                break;
            }
        }
        if (!pick) return false;
        Tap(pick);
        ++taps;
    }
    return RunUntilState(State::Game, 120);
}

// ---- The finger on the screens ----

bool GameFlowTest::ScreenPointOf(const Ref<ScreenButton>& button, Vector2& at) const {
    if (!button || !button->Object().ActiveInHierarchy()) return false;
    auto rect = button->GetComponent<LayoutRect>();
    auto canvas = Canvas::Of(button->Object());
    if (!rect || !canvas) return false;
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the middle of the button.
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    auto camera = canvas->EventCamera();
    if (!camera) return false;
    const Vector3 p = camera->ProjectToScreen(middle);
    at = {p.x, p.y};
    Ref<SceneObject> top = ScreenPointer::TopmostAt(at);
    // The topmost object may be a label or an icon inside the button, so its parents are searched
    // too. If another element covers the button, the walk ends without meeting it, and so does a
    // point that hits nothing.
    for (Ref<SceneObject> o = top; o; o = o->Parent())
        if (o.Get() == &button->Object()) return true;
    return false;
}

// The button may be an empty reference, as Button returns for an unknown path; the assertion then
// fails with its own text and no input is sent.
void GameFlowTest::Press(const Ref<ScreenButton>& button) {
    Vector2 at;
    ASSERT_TRUE(ScreenPointOf(button, at))
        << (button ? PathOf(button->Object()) : std::string("a missing button")) << " cannot be pressed by a finger";
    Input::PointerMove(at);
    Input::PointerDown(at);
    Step();
    Input::PointerUp(at);
    Step();
}

// The path starts at the scene's top object and must match completely, and the first match is
// returned.
Ref<ScreenButton> GameFlowTest::Button(const std::string& path) const {
    for (const auto& button : ComponentRegistry::FindAll<ScreenButton>(true))
        if (PathOf(button->Object()) == path) return button;
    return {};
}

// ---- Content ----

void GameFlowTest::UseContentOverlay() {
    // A copy, not links: the asset store refuses a key that a link takes out of the content folder.
    contentDir = dataDir / "content" / "Assets";
    // Only the parent is made here, as the recursive copy creates the last folder itself.
    std::filesystem::create_directories(contentDir.parent_path());
    std::filesystem::copy(Application::AssetsDirectory(), contentDir, std::filesystem::copy_options::recursive);
    // Switched after the copy, which still reads from the directory set before.
    Application::SetAssetsDirectory(contentDir);
}

// Needs UseContentOverlay first, so that the path lies inside the copy.
void GameFlowTest::RemoveContent(const std::string& relative) { std::filesystem::remove(contentDir / relative); }

void GameFlowTest::WriteLevel(int level, const std::string& json) {
    const auto file = contentDir / "_Game/Levels/Data" / (std::to_string(level) + ".txt");
    // A missing file is no error here, so a level number without a file can be added as well.
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << json;
}

// Reads from the directory in use, so after an overlay it returns the copy's text with any change
// made there. A missing file gives an empty string.
std::string GameFlowTest::ShippedLevel(int level) {
    std::ifstream in(Application::AssetsDirectory() / "_Game/Levels/Data" / (std::to_string(level) + ".txt"),
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
