#include "gui/toolkit/runtime/event_delegate.h"

#include "platform/base/ref.h"

CEventDelegate::CEventDelegate()
    : next_(std::exchange(CEventDelegateQueue::Instance().head_, this)) {
  if (next_) next_->previous_ = this;
}

CEventDelegate::~CEventDelegate() {
  (previous_ ? previous_->next_ : CEventDelegateQueue::Instance().head_) = next_;
  if (next_) next_->previous_ = previous_;
}

void CEventDelegate::MarkPending() {
  pending_ = true;
  CEventDelegateQueue::Instance().pending_ = true;
}

CEventDelegateQueue& CEventDelegateQueue::Instance() {
  static CEventDelegateQueue instance;
  return instance;
}

void CEventDelegateQueue::Run() {
  while (std::exchange(pending_, false)) {
    // The walk's own reference keeps its place in the list, whatever the call releases.
    for (Ref<CEventDelegate> delegate = head_; delegate; delegate = delegate->next_) {
      if (std::exchange(delegate->pending_, false)) delegate->Invoke();
    }
  }
}
