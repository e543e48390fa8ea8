// A scripted game played headless through the finger, written down frame by frame: the taps, every item's status
// and flights, the boxes' and stock slots' bookings, the box changes, and the log lines (level starts and results
// among them), the flow's states and the dialogs' buttons pressed. The trace is compared line by line with
// tests/integration/expected/GameTrace.txt, so any change to what the game does in which frame shows as the first
// frame that differs.
//
// Recording it again, after a change to the game that is meant to change the trace:
//     SHELFPACK_RECORD_TRACE=1 ./build/tests/integration_tests --gtest_filter='GameTraceTest.*'
// writes the file anew (read the diff before committing it). The script plays the scene "Game" from level 2 (the
// first level's tutorial has a script of its own in the flow's tests).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Input.h"
#include "Engine/Layers.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRect.h"
#include "Engine/UI/ScreenButton.h"
#include "_Game/Scripts/Conveyor.h"
#include "_Game/Scripts/GameController.h"
#include "_Game/Scripts/Inventory/Inventory.h"
#include "_Game/Scripts/PackingBox.h"
#include "_Game/Scripts/SaveData/PlayerDataSaver.h"
#include "_Game/Scripts/Shelf/Shelf.h"
#include "_Game/Scripts/Stock.h"
#include "_Game/Support/GameTest.h"

using namespace Engine;
using Game::Inventory;
using Game::InventoryType;
using Status = Game::Inventory::Status;

namespace {

// The scene the trace is played in, and how it is opened.
struct TracedScene {
    static constexpr const char* ExpectedFile = "GameTrace.txt";
    static void Open() {
        SceneManager::LoadNow(std::string(Game::GameController::SceneName));
        Game::SaveData::PlayerDataSaver::Instance().Data().Level = 2;
    }
};

using State = Game::GameController::State;
const char* StateName(State state) {
    switch (state) {
        case State::None:
            return "None";
        case State::LoadLevel:
            return "LoadLevel";
        case State::Tutorial:
            return "Tutorial";
        case State::Game:
            return "Game";
        case State::Result:
            return "Result";
        case State::StockFull:
            return "StockFull";
        case State::Setting:
            return "Setting";
        case State::Timeout:
            return "Timeout";
    }
    return "?";
}

// Where the screen camera shows the middle of a button.
Vector2 ButtonPoint(const ScreenButton& button) {
    const auto corners = button.GetComponent<LayoutRect>()->WorldCorners();
    const Vector3 p = Canvas::Of(button.Object())->EventCamera()->ProjectToScreen((corners[0] + corners[2]) * 0.5f);
    return {std::round(p.x), std::round(p.y)};
}

// The button at a path of the loaded scenes.
Ref<ScreenButton> ButtonAt(const std::string& path) {
    for (const auto& button : ComponentRegistry::FindAll<ScreenButton>(true)) {
        std::string at = button->Object().Name();
        for (Ref<SceneObject> o = button->Object().Parent(); o; o = o->Parent()) at = o->Name() + "/" + at;
        if (at == path) return button;
    }
    return {};
}

const char* StatusName(Status status) {
    switch (status) {
        case Status::Shelf:
            return "Shelf";
        case Status::ShelfFront:
            return "ShelfFront";
        case Status::Stock:
            return "Stock";
        case Status::Pack:
            return "Pack";
    }
    return "?";
}

// Writes down, after each frame, what changed in it.
class TraceRecorder {
public:
    TraceRecorder(const LogCapture& log, std::string dataDir) : _log(log), _dataDir(std::move(dataDir)) {}

    void Note(const std::string& event) { _notes.push_back(event); }

    void Sample(int64_t frame) {
        std::vector<std::string> events = std::move(_notes);
        _notes.clear();
        Ref<Game::Shelf::Shelf> shelf = ComponentRegistry::FindFirst<Game::Shelf::Shelf>();
        Ref<Game::Conveyor> conveyor = ComponentRegistry::FindFirst<Game::Conveyor>();
        Ref<Game::Stock> stock = ComponentRegistry::FindFirst<Game::Stock>();
        if (shelf) SampleItems(*shelf, events);
        if (conveyor) SampleBoxes(*conveyor, events);
        if (stock) SampleStock(*stock, events);
        for (; _logSeen < _log.Entries().size(); ++_logSeen) {
            const LogEntry& entry = _log.Entries()[_logSeen];
            std::string text = entry.Text;
            for (size_t at; (at = text.find(_dataDir)) != std::string::npos;)
                text.replace(at, _dataDir.size(), "<data>");
            events.push_back(fmt::format("log {0}: {1}", LogLevelName(entry.Level), text));
        }
        for (const std::string& e : events) _lines.push_back(fmt::format("{0}: {1}", frame, e));
    }

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    struct ItemState {
        Status State;
        bool bMoving;
        bool operator==(const ItemState&) const = default;
    };

    static std::string Describe(size_t index, const Inventory& item) {
        return fmt::format("item {0} {1}", index, item.InventoryType().Name());
    }

    void SampleItems(const Game::Shelf::Shelf& shelf, std::vector<std::string>& events) {
        const auto& items = shelf.Inventories();
        if (items != _items) {
            std::string kinds;
            for (const auto& item : items) kinds += " " + (item ? item->InventoryType().Name() : std::string("-"));
            events.push_back(fmt::format("shelf of {0}:{1}", items.size(), kinds));
            _items = items;
            _states.assign(items.size(), std::nullopt);
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            const ItemState now{items[i]->CurrentStatus(), items[i]->IsMoving()};
            if (_states[i] && *_states[i] == now) continue;
            events.push_back(
                fmt::format("{0} {1}{2}", Describe(i, *items[i]), StatusName(now.State), now.bMoving ? " moving" : ""));
            _states[i] = now;
        }
    }

    void SampleBoxes(const Game::Conveyor& conveyor, std::vector<std::string>& events) {
        std::vector<std::string> boxes;
        for (size_t b = 0; b < conveyor.PackingBoxes().size(); ++b) {
            const auto& box = conveyor.PackingBoxes()[b];
            if (!box) continue;
            std::string goals;
            for (const auto& goal : box->PackingInventories())
                goals += fmt::format(" {0} {1} left {2} booked", goal.InventoryType.Name(), goal.Num, goal.ReservedNum);
            boxes.push_back(fmt::format("box {0}{1}{2}", b, goals, box->IsCompleted() ? " complete" : ""));
        }
        Diff(_boxes, boxes, events);
        const int current = conveyor.CurrentPackingBoxIndex();
        if (current != _currentBox) events.push_back(fmt::format("current box {0}", current));
        _currentBox = current;
    }

    void SampleStock(const Game::Stock& stock, std::vector<std::string>& events) {
        std::vector<std::string> slots;
        for (int s = 0; s < Game::Stock::SlotCount; ++s) {
            const auto& held = stock.Inventories()[static_cast<size_t>(s)];
            slots.push_back(fmt::format("stock slot {0}{1}{2}", s, stock.IsReserved(s) ? " booked" : "",
                                        held ? " holds " + held->InventoryType().Name() : std::string()));
        }
        slots.push_back(fmt::format("stock usable {0}", stock.MaxStockNum()));
        Diff(_slots, slots, events);
    }

    // The lines of `now` that differ from the same line before.
    static void Diff(std::vector<std::string>& before, const std::vector<std::string>& now,
                     std::vector<std::string>& events) {
        for (size_t i = 0; i < now.size(); ++i)
            if (i >= before.size() || before[i] != now[i]) events.push_back(now[i]);
        before = now;
    }

    const LogCapture& _log;
    std::string _dataDir;
    size_t _logSeen = 0;
    std::vector<std::string> _notes;
    std::vector<std::string> _lines;
    std::vector<Ref<Inventory>> _items;
    std::vector<std::optional<ItemState>> _states;
    std::vector<std::string> _boxes;
    std::vector<std::string> _slots;
    int _currentBox = -1;
};

class GameTraceTest : public GameTest {
protected:
    Ref<Game::Shelf::Shelf> Board() const { return ComponentRegistry::FindFirst<Game::Shelf::Shelf>(); }
    Ref<Game::Conveyor> Line() const { return ComponentRegistry::FindFirst<Game::Conveyor>(); }
    Ref<Game::Stock> Slots() const { return ComponentRegistry::FindFirst<Game::Stock>(); }

    // Where the board camera shows an item, if its ray meets that item first.
    static bool ScreenPointOf(const Ref<Inventory>& item, Vector2& at) {
        Ref<Camera> camera = Camera::MainCamera();
        auto collider = item->GetComponentInChildren<Collider>();
        if (!camera || !collider) return false;
        const Vector3 p = camera->ProjectToScreen(collider->WorldBox().Centre);
        at = {std::round(p.x), std::round(p.y)};
        auto hits = PhysicsWorld::EveryHitAlongRay(camera->RayThroughScreen(at), 200, Layers::MaskOf("Inventory"));
        return !hits.empty() && hits.front().Collider->GetComponentInParent<Inventory>(true) == item;
    }

    bool AnythingMoves() const {
        for (const auto& item : Board()->Inventories())
            if (item && item->IsMoving() && item->Object().ActiveInHierarchy()) return true;
        return Line()->Belt()->IsMoving();
    }

    // The kinds the current box still waits for, less what is on its way or parked.
    std::vector<InventoryType> Wanted() const {
        std::vector<InventoryType> wants;
        auto box = Line()->CurrentPackingBox();
        if (!box || box->IsCompleted()) return wants;
        for (const auto& goal : box->PackingInventories())
            for (int n = goal.ReservedNum; n < goal.Num; ++n) wants.push_back(goal.InventoryType);
        return wants;
    }

    // The item the script taps now: careful play takes what the current box wants (and parks the first front item
    // when the box wants none of them), careless play anything at the front, what no box wants first. Nothing
    // while anything still moves.
    Ref<Inventory> Choose(bool careful, Vector2& at) const {
        if (!Board() || !Line() || !Line()->CurrentPackingBox() || AnythingMoves()) return {};
        const auto wants = Wanted();
        Ref<Inventory> fallback;
        Vector2 fallbackAt{};
        const auto& items = Board()->Inventories();
        for (const auto& item : items) {
            if (!item || item->CurrentStatus() != Status::ShelfFront || item->IsMoving()) continue;
            Vector2 p;
            if (!ScreenPointOf(item, p)) continue;
            const bool wanted = std::find(wants.begin(), wants.end(), item->InventoryType()) != wants.end();
            if (wanted == careful) {
                at = p;
                return item;
            }
            if (!fallback) {
                fallback = item;
                fallbackAt = p;
            }
        }
        at = fallbackAt;
        return fallback;
    }

    std::vector<std::string> Play() {
        log.Clear();
        TraceRecorder trace(log, dataDir.string());
        TracedScene::Open();
        Ref<Game::GameController> flow = ComponentRegistry::FindFirst<Game::GameController>();
        // The script: win level 2 with care, then play level 3 carelessly until the stock is full, retry it and win
        // the retry with care, and stop once level 4 has its first box. A dialog's button is pressed a second
        // after the dialog's state begins.
        enum class Phase { WinFirst, FillStock, WinRetry, Done } phase = Phase::WinFirst;
        bool bReleasePending = false;
        Vector2 pressedAt{};
        int quiet = 0;
        State seen = State::None;
        int64_t stateFrame = 0;
        for (int frame = 0; frame < 20000 && phase != Phase::Done; ++frame) {
            const State state = flow->CurrentState();
            if (state != seen) {
                trace.Note(fmt::format("state {0}", StateName(state)));
                seen = state;
                stateFrame = Time::FrameCount();
            }
            const char* answer = nullptr;
            if (state == State::Result) answer = "UIResult/SafeArea/Window/NextButton";
            if (state == State::StockFull) answer = "UIStockFull/SafeArea/Window/RetryButton";
            if (bReleasePending) {
                Input::PointerUp(pressedAt);
                bReleasePending = false;
                quiet = 12;  // a player's pause between taps
            } else if (quiet > 0) {
                --quiet;
            } else if (answer && Time::FrameCount() - stateFrame == 120) {
                pressedAt = ButtonPoint(*ButtonAt(answer));
                trace.Note(fmt::format("press {0} at ({1}, {2})", answer, pressedAt.x, pressedAt.y));
                Input::PointerMove(pressedAt);
                Input::PointerDown(pressedAt);
                bReleasePending = true;
            } else if (flow->GetContext().IsPickEnabled) {
                Vector2 at;
                if (Ref<Inventory> item = Choose(phase != Phase::FillStock, at)) {
                    const auto& items = Board()->Inventories();
                    const size_t index =
                        static_cast<size_t>(std::find(items.begin(), items.end(), item) - items.begin());
                    trace.Note(
                        fmt::format("tap item {0} {1} at ({2}, {3})", index, item->InventoryType().Name(), at.x, at.y));
                    Input::PointerMove(at);
                    Input::PointerDown(at);
                    pressedAt = at;
                    bReleasePending = true;
                }
            }
            Step();
            trace.Sample(Time::FrameCount());
            const int level = flow->GetLevelInfo().DisplayLevel();
            if (phase == Phase::WinFirst && flow->CurrentState() == State::Result) phase = Phase::FillStock;
            if (phase == Phase::FillStock && flow->CurrentState() == State::StockFull) phase = Phase::WinRetry;
            if (phase == Phase::WinRetry && level == 4 && flow->GetContext().IsPickEnabled) phase = Phase::Done;
        }
        EXPECT_EQ(phase, Phase::Done) << "the script did not get through its levels";
        return trace.Lines();
    }
};

TEST_F(GameTraceTest, TheScriptedGameMatchesItsRecordedTraceFrameForFrame) {
    const std::vector<std::string> lines = Play();
    const std::filesystem::path expected =
        std::filesystem::path(SHELFPACK_SOURCE_DIR) / "tests/integration/expected" / TracedScene::ExpectedFile;
    if (const char* record = std::getenv("SHELFPACK_RECORD_TRACE"); record && *record == '1') {
        std::ofstream out(expected, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        GTEST_SKIP() << "recorded " << lines.size() << " lines to " << expected;
    }
    std::ifstream in(expected);
    ASSERT_TRUE(in) << "no recorded trace at " << expected << "; record it with SHELFPACK_RECORD_TRACE=1";
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    for (size_t i = 0; i < std::min(lines.size(), recorded.size()); ++i)
        ASSERT_EQ(lines[i], recorded[i]) << "the first difference is at line " << i + 1 << " of " << expected;
    EXPECT_EQ(lines.size(), recorded.size())
        << "the game ran " << (lines.size() < recorded.size() ? "shorter" : "longer") << " than the recorded trace";
}

// The same taps give the same trace: two plays in one run agree line for line.
TEST_F(GameTraceTest, TheSameTapsGiveTheSameTrace) {
    const std::vector<std::string> first = Play();
    TearDown();
    SetUp();
    const std::vector<std::string> second = Play();
    EXPECT_EQ(first, second);
}

}  // namespace
