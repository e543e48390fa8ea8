#include "Engine/Async/ParkedWait.h"

#include "Engine/Async/TaskScheduler.h"

namespace Engine {
namespace Detail {

void WaitLink::SpliceBack(WaitLink& other) {
    if (!other.IsLinked()) return;
    WaitLink* first = other.Next;
    WaitLink* last = other.Prev;
    other.Prev = other.Next = &other;
    first->Prev = Prev;
    last->Next = this;
    Prev->Next = first;
    Prev = last;
}

void WaitLink::SpliceFront(WaitLink& other) {
    if (!other.IsLinked()) return;
    WaitLink* first = other.Next;
    WaitLink* last = other.Prev;
    other.Prev = other.Next = &other;
    last->Next = Next;
    first->Prev = this;
    Next->Prev = last;
    Next = first;
}

}  // namespace Detail

void ParkedWait::await_suspend(std::coroutine_handle<> awaiting) {
    _awaiting = awaiting;
    TaskScheduler::Park(*this);
}

}  // namespace Engine
