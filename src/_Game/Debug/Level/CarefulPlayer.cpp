#include "_Game/Debug/Level/CarefulPlayer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_set>

#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Layers.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/UI/ScreenPointer.h"
#include "_Game/Scripts/PackingBox.h"

namespace LevelCheck {

using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using Game::Inventory;
using Status = Game::Inventory::Status;

namespace {

// One imagined position of the game: what has left the shelf, which box is at the front and what it still
// wants, and what waits in the stock.
template <class Bits>
struct Position {
    Bits Taken;
    int Box = 0;
    std::vector<int> Wants;
    std::vector<int> Parked;

    size_t Hash() const {
        size_t h = std::hash<Bits>{}(Taken) ^ (static_cast<size_t>(Box) * 0x9E3779B97F4A7C15ull);
        for (int k : Wants) h = h * 131 + static_cast<size_t>(k) + 1;
        h = h * 7919 + 17;
        for (int k : Parked) h = h * 137 + static_cast<size_t>(k) + 1;
        return h;
    }
};

bool TakeOne(std::vector<int>& kinds, int kind) {
    auto it = std::find(kinds.begin(), kinds.end(), kind);
    if (it == kinds.end()) return false;
    kinds.erase(it);
    return true;
}

}  // namespace

void CarefulPlayer::Step() {
    _driver.Step();
    ++_report.Frames;
    _report.PeakStock = std::max(_report.PeakStock, Parked());
}

int CarefulPlayer::Parked() const {
    int parked = 0;
    if (auto slots = _seam.Slots())
        for (const auto& item : slots->Inventories()) parked += item ? 1 : 0;
    return parked;
}

void CarefulPlayer::Tap(Vector2 at) {
    Engine::Input::PointerMove(at);
    // A finger rests on the glass for a few frames: the press is seen before the release comes.
    Engine::Input::PointerDown(at);
    for (int i = 0; i < PressFrames; ++i) Step();
    Engine::Input::PointerUp(at);
    Step();
    Step();
    ++_report.Taps;
}

// Nothing slides or flies and the belt stands: the board shows what the next tap will meet.
bool CarefulPlayer::Settled() const {
    for (const auto& item : _seam.Board()->Inventories())
        if (item && item->IsMoving() && item->Object().ActiveInHierarchy()) return false;
    return !_seam.Line()->Belt()->IsMoving();
}

// Where the board camera shows the item, at a point where the camera's ray meets this item before any other and no
// screen element lies over it (a press there would be the screen's).
bool CarefulPlayer::ScreenPointOf(const Ref<Inventory>& item, Vector2& at) const {
    Ref<Engine::Camera> camera = Engine::Camera::MainCamera();
    auto collider = item->GetComponentInChildren<Engine::Collider>();
    if (!camera || !collider) return false;
    const Engine::OrientedBox box = collider->WorldBox();
    const Vector3 half = box.AlignedHalfExtents();
    for (float up : {0.0f, 0.5f, -0.5f, 0.8f}) {
        const Vector3 p = camera->ProjectToScreen(box.Centre + Vector3{0, half.y * up, 0});
        at = {p.x, p.y};
        if (Engine::ScreenPointer::IsOverElement(at)) continue;
        auto hits = Engine::PhysicsWorld::EveryHitAlongRay(camera->RayThroughScreen(at), 200,
                                                           Engine::Layers::MaskOf("Inventory"));
        if (!hits.empty() && hits.front().Collider->GetComponentInParent<Inventory>(true) == item) return true;
    }
    return false;
}

bool CarefulPlayer::ReadBoard(Board& board) {
    std::map<std::string, int> kindOf;
    auto kind = [&](const Game::InventoryType& type) {
        auto [it, added] = kindOf.emplace(type.Name(), static_cast<int>(kindOf.size()));
        return it->second;
    };
    for (const auto& item : _seam.Board()->Inventories()) {
        if (!item || !item->Object().ActiveInHierarchy()) continue;
        const Status status = item->CurrentStatus();
        if (status != Status::Shelf && status != Status::ShelfFront) continue;
        if (board.Items.size() == MaxItems) return false;
        board.Items.push_back(item);
        board.Kinds.push_back(kind(item->InventoryType()));
    }
    // An item stands before another when it is nearer the front and within the width the other one looks ahead.
    const size_t n = board.Items.size();
    std::vector<float> left(n), right(n), z(n), lookLeft(n), lookRight(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = board.Items[i]->Transform().Position();
        auto collider = board.Items[i]->GetComponentInChildren<Engine::Collider>();
        const Engine::OrientedBox box = collider ? collider->WorldBox() : Engine::OrientedBox::Aligned(p, {});
        const float half = box.AlignedHalfExtents().x;
        left[i] = box.Centre.x - half;
        right[i] = box.Centre.x + half;
        z[i] = p.z;
        lookLeft[i] = p.x - board.Items[i]->Width() / 2;
        lookRight[i] = p.x + board.Items[i]->Width() / 2;
    }
    board.Before.assign(n, Bits());
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            if (i == j || z[j] > z[i] - 0.2f) continue;
            if (std::min(right[j], lookRight[i]) - std::max(left[j], lookLeft[i]) > 1e-4f) board.Before[i].set(j);
        }
        Vector2 at;
        if (board.Items[i]->CurrentStatus() == Status::ShelfFront && ScreenPointOf(board.Items[i], at))
            board.Tappable.set(i);
    }
    // While the game points at some items, those are the ones to tap when any of them can be.
    Bits pointed;
    for (const auto& item : _seam.Pointed())
        for (size_t i = 0; i < n; ++i)
            if (board.Items[i] == item) pointed.set(i);
    if ((board.Tappable & pointed).any()) board.Tappable &= pointed;
    const auto& boxes = _seam.Line()->PackingBoxes();
    for (size_t b = static_cast<size_t>(std::max(0, _seam.Line()->CurrentPackingBoxIndex())); b < boxes.size(); ++b) {
        std::vector<int> wants;
        for (const auto& goal : boxes[b]->PackingInventories())
            for (int k = goal.ReservedNum; k < goal.Num; ++k) wants.push_back(kind(goal.InventoryType));
        board.Boxes.push_back(wants);
    }
    for (const auto& parked : _seam.Slots()->Inventories())
        if (parked) board.Parked.push_back(kind(parked->InventoryType()));
    board.ParkLimit = _seam.Slots()->MaxStockNum() - 1;
    return true;
}

// A depth-first search over imagined positions, the most promising taps first: packing what the box wants
// before anything else, and of the items to park, those that free a wanted item soonest or that a later box
// wants first. Positions already seen are not searched again. Gives the taps of a won level when it finds one
// (bComplete), else the start of the line that packed the most.
std::vector<int> CarefulPlayer::Plan(const Board& board, bool& bComplete) const {
    using P = Position<Bits>;
    const size_t n = board.Items.size();
    const int boxCount = static_cast<int>(board.Boxes.size());

    // Rolls the next boxes in while the box at the front is full, and packs from the stock what they want.
    auto settle = [&](P& p) {
        while (p.Box < boxCount && p.Wants.empty()) {
            if (++p.Box == boxCount) return;
            p.Wants = board.Boxes[static_cast<size_t>(p.Box)];
            for (auto it = p.Parked.begin(); it != p.Parked.end();)
                it = TakeOne(p.Wants, *it) ? p.Parked.erase(it) : it + 1;
        }
    };
    auto progress = [&](const P& p) {
        int wanted = 0;
        for (size_t b = static_cast<size_t>(p.Box) + 1; b < board.Boxes.size(); ++b)
            wanted += static_cast<int>(board.Boxes[b].size());
        return -(wanted + static_cast<int>(p.Wants.size())) * 8 - static_cast<int>(p.Parked.size());
    };
    // How many goals ahead the kind is first wanted after the front box.
    auto soonest = [&](const P& p, int kind) {
        int ahead = 0;
        for (size_t b = static_cast<size_t>(p.Box) + 1; b < board.Boxes.size(); ++b)
            for (int k : board.Boxes[b]) {
                if (k == kind) return ahead;
                ++ahead;
            }
        return 1 << 20;
    };

    P start;
    start.Box = 0;
    start.Wants = boxCount > 0 ? board.Boxes[0] : std::vector<int>{};
    start.Parked = board.Parked;
    for (auto it = start.Parked.begin(); it != start.Parked.end();)
        it = TakeOne(start.Wants, *it) ? start.Parked.erase(it) : it + 1;
    settle(start);

    std::unordered_set<size_t> seen;
    std::vector<int> line, best;
    int bestProgress = progress(start);
    int budget = SearchBudget;
    bComplete = false;

    std::function<bool(const P&, bool)> search = [&](const P& p, bool bRoot) -> bool {
        if (p.Box >= boxCount) return true;
        if (--budget < 0) return false;
        if (!seen.insert(p.Hash()).second) return false;
        const int here = progress(p);
        if (here > bestProgress) bestProgress = here, best = line;

        std::vector<int> free;
        for (size_t i = 0; i < n; ++i) {
            if (p.Taken.test(i)) continue;
            if (bRoot ? board.Tappable.test(i) : (board.Before[i] & ~p.Taken).none())
                free.push_back(static_cast<int>(i));
        }
        // How many items a tap would bring to the front, and how near it brings a wanted item.
        auto opens = [&](int i) {
            int count = 0;
            for (size_t j = 0; j < n; ++j)
                if (!p.Taken.test(j) && board.Before[j].test(static_cast<size_t>(i)) &&
                    (board.Before[j] & ~p.Taken).count() == 1)
                    ++count;
            return count;
        };
        auto nearWanted = [&](int i) {
            size_t fewest = MaxItems;
            for (size_t j = 0; j < n; ++j)
                if (!p.Taken.test(j) && board.Before[j].test(static_cast<size_t>(i)) &&
                    std::find(p.Wants.begin(), p.Wants.end(), board.Kinds[j]) != p.Wants.end())
                    fewest = std::min(fewest, (board.Before[j] & ~p.Taken).count());
            return fewest;
        };

        std::vector<int> moves;
        for (int i : free)
            if (std::find(p.Wants.begin(), p.Wants.end(), board.Kinds[static_cast<size_t>(i)]) != p.Wants.end())
                moves.push_back(i);
        const bool bPacking = !moves.empty();
        if (bPacking) {
            // Packing what the box wants never hurts; of the items that can, those that open the shelf most.
            std::stable_sort(moves.begin(), moves.end(), [&](int a, int b) { return opens(a) > opens(b); });
            if (moves.size() > 2) moves.resize(2);
        } else {
            if (static_cast<int>(p.Parked.size()) >= board.ParkLimit) return false;
            moves = free;
            struct Score {
                size_t near;
                int soon;
                int open;
            };
            std::map<int, Score> score;
            for (int i : moves) score[i] = {nearWanted(i), soonest(p, board.Kinds[static_cast<size_t>(i)]), opens(i)};
            std::stable_sort(moves.begin(), moves.end(), [&](int a, int b) {
                const Score& x = score[a];
                const Score& y = score[b];
                if (x.near != y.near) return x.near < y.near;
                if (x.soon != y.soon) return x.soon < y.soon;
                return x.open > y.open;
            });
        }
        for (int i : moves) {
            P next = p;
            next.Taken.set(static_cast<size_t>(i));
            const int kind = board.Kinds[static_cast<size_t>(i)];
            if (!TakeOne(next.Wants, kind)) {
                next.Parked.push_back(kind);
                std::sort(next.Parked.begin(), next.Parked.end());
            }
            settle(next);
            std::sort(next.Wants.begin(), next.Wants.end());
            line.push_back(i);
            if (search(next, false)) return true;
            line.pop_back();
            if (budget < 0) return false;
        }
        return false;
    };
    if (search(start, true)) {
        bComplete = true;
        return line;
    }
    return best;
}

PlayReport CarefulPlayer::Play(int maxFrames) {
    _report = {};
    _plan.clear();
    int waited = 0;
    while (_report.Frames < maxFrames) {
        switch (_seam.State()) {
            case LevelPlaySeam::Outcome::Won:
                _report.bWon = true;
                return _report;
            case LevelPlaySeam::Outcome::Lost:
                _report.Why = "the stock filled up";
                return _report;
            case LevelPlaySeam::Outcome::StockFull: {
                // The one expansion, taken with a press on the dialog's button once it can be pressed.
                Vector2 at;
                if (!_report.bExpanded && _seam.ExpansionButton(at)) {
                    Tap(at);
                    _report.bExpanded = true;
                    _plan.clear();
                    waited = 0;
                    continue;
                }
                // The dialog opening, or closing after the press.
                if (++waited < ExpansionWait) {
                    Step();
                    continue;
                }
                _report.Why = _report.bExpanded ? "the stock filled up after its expansion" : "the stock filled up";
                return _report;
            }
            case LevelPlaySeam::Outcome::Playing:
                break;
        }
        if (!_seam.IsTapping() || !Settled()) {
            Step();
            continue;
        }
        // The next tap of the plan, while the board goes as worked out; else think again.
        Vector2 at;
        if (_plan.empty() || !_plan.front() || _plan.front()->CurrentStatus() != Status::ShelfFront ||
            !ScreenPointOf(_plan.front(), at)) {
            Board board;
            if (!ReadBoard(board)) {
                _report.Why = "too many items for the player to read";
                return _report;
            }
            bool bComplete = false;
            const std::vector<int> taps = Plan(board, bComplete);
            if (_report.Taps > 0 || !_plan.empty()) ++_report.Replans;
            _plan.clear();
            for (int i : taps) _plan.push_back(board.Items[static_cast<size_t>(i)]);
            if (_plan.empty() || !ScreenPointOf(_plan.front(), at)) {
                // Nothing that would not fill the stock: tap the first item in view and let the level end.
                for (size_t i = 0; i < board.Items.size() && _plan.empty(); ++i)
                    if (board.Tappable.test(i)) _plan.push_back(board.Items[i]);
                if (_plan.empty()) {
                    Step();
                    continue;
                }
                ScreenPointOf(_plan.front(), at);
            }
        }
        _plan.erase(_plan.begin());
        Tap(at);
    }
    _report.Why = "no end after " + std::to_string(maxFrames) + " frames";
    return _report;
}

}  // namespace LevelCheck
