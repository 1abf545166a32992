// Host automation on a thread of its own while the editor is open: the controls are touched on the
// editor's thread only, and after the last change one tick brings them in step.
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "EditorTestSupport.h"

namespace editortest
{
namespace
{

// Bound to "Spread": records the thread of every change of its value or state.
class ThreadProbe : public IControl
{
public:
  ThreadProbe() : IControl(IRECT(0, 0, 1, 1), kSpread) {}
  void Draw(IGraphics&) override { Record(); }
  void SetDirty(bool triggerAction, int valIdx) override
  {
    Record();
    IControl::SetDirty(triggerAction, valIdx);
  }
  void SetDisabled(bool disable) override
  {
    Record();
    IControl::SetDisabled(disable);
  }
  std::set<std::thread::id> Threads()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    return mThreads;
  }

private:
  void Record()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mThreads.insert(std::this_thread::get_id());
  }
  std::mutex mMutex;
  std::set<std::thread::id> mThreads;
};

using ThreadTest = EditorTest;

TEST_F(ThreadTest, HostAutomationTouchesTheControlsOnTheEditorThreadOnly)
{
  Open();
  auto* probe = new ThreadProbe;
  G().AttachControl(probe);

  std::atomic<bool> done{false};
  std::thread hostThread([&] {
    for (int i = 0; i < 2000; ++i)
    {
      plug->HostSets(kOutputMode, (i % 6) / 5.);
      plug->HostSets(kSpread, i % 2);
      plug->HostSets(kCenterSideMix, (i % 100) / 100.);
    }
    plug->HostSets(kSpread, 1.);
    plug->HostSets(kOutputMode, 1.); // ends in "Power Mono", which forces "Power"
    done = true;
  });
  while (!done)
  {
    Tick();
    G().Draw();
  }
  hostThread.join();
  Tick();
  G().Draw();

  EXPECT_EQ(probe->Threads(), std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(Param(kSpread), 0.);
  EXPECT_EQ(Spread().GetValue(), 0.);
  EXPECT_TRUE(Spread().IsDisabled());
  EXPECT_FALSE(TrimKnob().IsDisabled());
  EXPECT_TRUE(MixKnob().IsDisabled());
  EXPECT_TRUE(Balance().IsDisabled());
  EXPECT_DOUBLE_EQ(MixKnob().GetValue(), 0.99);
}

} // namespace
} // namespace editortest
