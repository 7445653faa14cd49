// Deferred calls: signalled any number of times during a loop pass, run once at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

// Starts with one reference, its creator's.
class CEventDelegate {
 public:
  CEventDelegate();
  CEventDelegate(const CEventDelegate&) = delete;
  CEventDelegate& operator=(const CEventDelegate&) = delete;

  void AddRef() { ++references_; }
  void Release() {
    if (--references_ == 0) delete this;
  }

  void MarkPending();
  virtual void Invoke() {}

 protected:
  virtual ~CEventDelegate();

 private:
  friend class CEventDelegateQueue;

  bool pending_ = false;
  CEventDelegate* previous_ = nullptr;
  CEventDelegate* next_ = nullptr;
  uint32_t references_ = 1;
};

// Calls a function, usually a lambda around a method of the object that created it.
class CMemberCall final : public CEventDelegate {
 public:
  explicit CMemberCall(std::function<void()> call) : call_(std::move(call)) {}

  // For a target that goes away while views still hold the delegate.
  void Disconnect() { connected_ = false; }

  void Invoke() override {
    if (connected_) call_();
  }

 private:
  std::function<void()> call_;
  bool connected_ = true;
};

class CEventDelegateQueue {
 public:
  static CEventDelegateQueue& Instance();

  // Invokes the signalled delegates, newest first, until none is signalled. They may create,
  // signal and release delegates, their own included.
  void Run();

 private:
  friend class CEventDelegate;

  CEventDelegate* head_ = nullptr;
  bool pending_ = false;
};
