#pragma once
// The kit's mutex: lock and unlock, plus a scoped lock.

#include <mutex>

class WDL_Mutex
{
public:
  void Enter() { mMutex.lock(); }
  void Leave() { mMutex.unlock(); }

private:
  std::mutex mMutex;
};

class WDL_MutexLock
{
public:
  explicit WDL_MutexLock(WDL_Mutex& mutex) : mMutex(mutex) { mMutex.Enter(); }
  ~WDL_MutexLock() { mMutex.Leave(); }
  WDL_MutexLock(const WDL_MutexLock&) = delete;
  WDL_MutexLock& operator=(const WDL_MutexLock&) = delete;

private:
  WDL_Mutex& mMutex;
};
