/*
 * Checks kernel startup, settings and the lifecycle proxy, mostly by letting hooks, installers and
 * a plugin each append one letter to a shared string. DeclareGame registers the marked types,
 * StartupTest loads them with two further modules before a test, and a start then runs them. The
 * resulting string shows which callbacks ran and in what order, so one comparison covers
 * collection, sorting and phases. Other tests cover how settings documents are read, merged and
 * reloaded.
 */
#include <thread>

#include "engine/reflect/module.h"
#include "framework/kernel/plugins/kq_plugin_manager.h"
#include "framework/kernel/settings/asset_bundle_setting.h"
#include "framework/kernel/settings/doduzuvozav_setting.h"
#include "framework/kernel/settings/kq_key_setting.h"
#include "framework/kernel/settings/kq_settings.h"
#include "framework/kernel/startup/kq_context.h"
#include "framework/kernel/startup/kq_initialize_proxy.h"
#include "framework/kernel/startup/kq_lifecycle_proxy.h"
#include "tests/support/kernel_fixture.h"

// Has the same name as the struct inside Testing and is registered under that same name, but
// without a hook. The two can be told apart only by their C++ types.
struct GeneratedBinder {};

namespace Testing {
namespace {

// Letters are only ever appended here, so the exact comparisons below hold only if a test starts
// with it empty.
std::string s_trace;

// The mark is a template parameter so that each letter yields a function of its own, whose address
// can be registered as a hook without any captured state.
template <char Mark>
void Trace() {
  s_trace += Mark;
}

// Hides the global struct for unqualified uses below. Only this one gets a class hook, hence the
// single H per start.
struct GeneratedBinder {};

// config is set in OnInitialize and not in the constructor, so an instance that was never
// initialized has no config to print.
struct Plugin : KQPluginBase {
  Plugin() : KQPluginBase("Chat") {}
  void OnInitialize() override {
    KQPluginBase::OnInitialize();
    config = Make<KQKeySetting>();
    s_trace += 'P';
  }
};

template <char Mark>
struct TracingInstaller : Installer {
  void InstallBindings(Container& container) override {
    s_trace += Mark;
    // Only the Late installer binds the plugin, and only when the document lists plugins. With an
    // empty list no P appears in the trace. The settings must already be resolvable while
    // installers run, although the context has no instance yet.
    if (Mark == 'L' && !KQContext::Instance() &&
        !container.Resolve<DODuzuvozavSetting>()->plugins.empty()) {
      container.BindSelfAndInterfaces(TypeOf<Plugin>()).In(Binding::Scope::Single);
    }
  }
};

struct Modifier : Object, IKQSettingRuntimeModifier {
  void OnSetting(IKQSetting&) override { ++seen; }
  int seen = 0;
};

struct Ticket : Object {};
struct Orphan : Object {};
struct AbstractService : Object {
  virtual void Serve() = 0;
};

// Registers entries out of their running order on purpose: E, A, C, B, D must come out as a, b, c,
// d, e. C and D share order 0, so they also show that ties keep the order of registration.
void DeclareGame(Module& module) {
  using Start = KQLifecycleStartupAttribute;
  module.Namespace("Hooks")
      .Function<&Trace<'e'>>("E", Start{3})
      .Function<&Trace<'a'>>("A", Start{-5})
      .Function<&Trace<'c'>>("C", Start{0}, KQLifecycleShutdownAttribute{})
      .Function<&Trace<'b'>>("B", Start{-1})
      .Function<&Trace<'d'>>("D", Start{0});
  // Late has order 1000 and is declared before Early with 10, so the trace RELP shows sorting by
  // number, with the root installer ahead of both.
  module.Class<TracingInstaller<'L'>>("Late").With(KQComponentInstallerAttribute{1000});
  module.Class<TracingInstaller<'E'>>("Early").With(KQComponentInstallerAttribute{10});
  module.Class<TracingInstaller<'R'>>("Root").With(KQRootInstallerAttribute{});
  module.Class<Plugin, KQPluginBase>("Plugin");
  module.Class<Modifier>("Modifier")
      .Implements<IKQSettingRuntimeModifier>()
      .With(KQComponentAttribute{});
  module.Class<Ticket>("Ticket").With(KQComponentAttribute{
      .Id = "one", .Scope = KQComponentAttribute::BindScope::TRANSIENT, .IsLazy = false});
  // Bound to its concrete type's interfaces it would have none to offer, so the log shows an empty
  // list and the container has no binding for it.
  module.Class<Orphan>("Orphan").With(
      KQComponentAttribute{.Method = KQComponentAttribute::BindMethod::TO_CONCRETE});
  // Not bound, but its hook is collected.
  module.Class<AbstractService>("AbstractService")
      .With(KQComponentAttribute{})
      .Function<&Trace<'f'>>("F", Start{5});
  // Both records carry one name; the hook must fire for the second alone.
  module.Record<::GeneratedBinder>("GeneratedBinder");
  module.Record<GeneratedBinder>("GeneratedBinder")
      .With(KQClassHookAttribute{"GeneratedBinder", [](const TypeInfo&) { s_trace += 'H'; }});
}

class StartupTest : public KernelTest {
 protected:
  void SetUp() override {
    Modules::Load("Game", &DeclareGame);
    // This module's name matches no known one, so its mark '!' must never show up in a trace.
    Modules::Load("stranger", [](Module& module) {
      module.Namespace("Stranger").Function<&Trace<'!'>>("X", KQLifecycleStartupAttribute{});
    });
    // Known to nobody, but it has the framework's prefix.
    Modules::Load("com.veltrano.extra", [](Module& module) {
      module.Namespace("Extra").Function<&Trace<'x'>>("X", KQLifecycleStartupAttribute{1});
    });
  }
};

TEST_F(StartupTest, RunsHooksInstallersAndPluginsInOrder) {
  EXPECT_THAT(ErrorFrom([] { KQContext::Resolve<KQSettings>(); }), HasSubstr("before the kernel"));
  Start(DefaultActiveConfig("Chat"));
  // Read in phases: the class hook H, the negative orders a (-5) and b (-1), the installers R, E,
  // L, the plugin P, then orders 0, 0, 1, 3 and 5 as c, d, x, e, f. The x comes from another
  // module, so sorting spans modules.
  EXPECT_EQ(s_trace, "HabRELPcdxef");
  EXPECT_EQ(KQInitializeProxy::ShutdownMethods().size(), 1u);

  const std::string output = TakeOutput();
  for (const char* line : {
           "Asset Layout Type -> Asset Type First\n",
           "<< KQLifecycleStartup >> -- Hooks\n<< KQLifecycleShutdown >> -- Hooks\n",
           ">> Invoke StartupEvent [-5] -> Hooks.A\n",
           ">> KQSettings bind 'IKQSetting' -> 'KQKeySetting'\n",
           ">> Install KQComponentInstaller -> Early\n",
           "\nPersist path: ",
           ">> Startup event [3] -> Hooks.E\n",
           "KQSettingsReaderRuntime As [KQSettingsReaderRuntime,IKQSettingsReader] withId "
           "\"IKQSettingsReader_Runtime\" single\n",
           "Ticket As [Ticket] withId \"one\" transient NonLazy\n",
           "Orphan As [] single\n",
           "[Debug][KQ][KQPluginManager] Initialize plugin -> Chat\n",
           "[Info][Plugin] Initialize\n",
       }) {
    EXPECT_THAT(output, HasSubstr(line));
  }

  const auto container = KQInitializeProxy::Container();
  // Transient scope builds a new object for each resolve, so two calls must differ. The binding
  // exists only under the id "one", and asking without an id fails.
  EXPECT_NE(container->Resolve<Ticket>("one"), container->Resolve<Ticket>("one"));
  EXPECT_THAT(ErrorFrom([] { KQContext::Resolve<Ticket>(); }), HasSubstr("no binding"));
  EXPECT_FALSE(container->HasBinding(TypeOf<Orphan>()));
  EXPECT_FALSE(container->HasBinding(TypeOf<AbstractService>()));

  const auto manager = KQPluginManager::Instance();
  // Plugin ids are matched by case.
  EXPECT_FALSE(manager->GetPluginById("chat"));
  // The brace after 90 also pins bundleKeyMask as the last member written.
  EXPECT_THAT(*manager->GetPluginById("Chat").As<Plugin>()->GetConfigJson(),
              HasSubstr(R"("bundleKeyMask":90})"));
  EXPECT_FALSE(Make<Plugin>()->GetConfigJson());
  manager->Dispose();
  EXPECT_THAT(TakeOutput(), HasSubstr("[Plugin] Destroy"));
  EXPECT_FALSE(manager->GetPluginById("Chat"));
}

TEST_F(StartupTest, StartsAgainInTheSameProcess) {
  Start();
  const auto first = KQContext::Instance();
  // A second initialization shuts the running kernel down first. Hooks are collected afresh, so
  // the trace repeats itself and the shutdown list still holds one method, not two.
  KQInitializeProxy::RuntimeInitialize();
  EXPECT_THAT(TakeOutput(), HasSubstr("DODuzuvozav shutdown ...\nDODuzuvozav startup ..."));
  EXPECT_EQ(s_trace, "HabRELcdxefHabRELcdxef");
  EXPECT_NE(KQContext::Instance(), first);
  EXPECT_EQ(KQInitializeProxy::ShutdownMethods().size(), 1u);
}

TEST_F(StartupTest, ABadDocumentAbortsAndIsNamed) {
  EXPECT_THAT(ErrorFrom(&KQInitializeProxy::RuntimeInitialize), HasSubstr("active_config.yaml"));
  const std::pair<const char*, const char*> cases[] = {
      {"a: [", "line 1"},
      {"- a", "expected a mapping"},
      {"Other: {}", "'DODuzuvozavSetting' is missing"},
      {"DODuzuvozavSetting: {designResolution: [1]}", "designResolution"},
      {"DODuzuvozavSetting:\n  openLuaSocket: maybe", "line 2"},
  };
  for (const auto& [document, reason] : cases) {
    const std::string error = ErrorFrom([&, text = document] { Start(text); });
    EXPECT_THAT(error, ::testing::AllOf(HasSubstr("active_config.yaml"), HasSubstr(reason)));
  }
  // Hooks of order 0 come after the settings are needed, so c must be absent; earlier marks may be
  // there.
  EXPECT_THAT(s_trace, Not(HasSubstr("c")));
}

TEST_F(StartupTest, BuildsEachRecordOnce) {
  // The merge key brings in packetKey base and mask 9, and the record's own packetKey then wins.
  // The records under A are reached by dotted paths.
  Start(DefaultActiveConfig() +
        "Keys: &keys {packetKey: base, bundleKeyMask: 9}\n"
        "KQKeySetting: {<<: *keys, packetKey: mine, DatabasePassword: x}\n"
        "A: {B: {bundleKeyMask: 7}, D: {designResolution: [1, 2], fullScreenTargetResolution: [3, "
        "4], viewLayers: [{label: Map, value: World}]}}");
  const auto settings = KQContext::Resolve<KQSettings>();
  const auto framework = KQContext::Resolve<DODuzuvozavSetting>();
  EXPECT_EQ(framework->DesignResolution, Vector2(1080, 1920));
  EXPECT_EQ(framework->luaDir, folder.Path("lua"));
  EXPECT_EQ(framework->viewLayers.at(1).value, "FullScreen");
  // The record belongs to another setting type, so the result is an empty reference and not a
  // wrong cast.
  EXPECT_FALSE(settings->Get<AssetBundleSetting>("DODuzuvozavSetting"));

  // Two threads ask for a record not requested before; both must get the same object.
  Ref<AssetBundleSetting> other;
  std::thread worker([&] { other = settings->Get<AssetBundleSetting>(); });
  const auto mine = settings->Get<AssetBundleSetting>();
  worker.join();
  EXPECT_EQ(mine, other);
  // Two records have been requested successfully so far, the framework's and the asset bundle's. A
  // third call would mean that the race built one twice.
  EXPECT_EQ(KQContext::Resolve<Modifier>()->seen, 2);

  EXPECT_EQ(KQKeySetting::Instance()->packetKey, "mine");
  EXPECT_EQ(KQKeySetting::Instance()->bundleKeyMask, 9);
  EXPECT_FALSE(settings->GetRaw("KQKeySetting").Find("<<"));
  // The document spells this key with a capital D, so its one-letter value does not reach the
  // field.
  EXPECT_EQ(KQKeySetting::Instance()->databasePassword.size(), 18u);
  EXPECT_EQ(settings->Get<KQKeySetting>("A.B")->bundleKeyMask, 7);
  const auto nested = settings->Get<DODuzuvozavSetting>("A.D");
  EXPECT_EQ(nested->FullScreenTargetResolution, Vector2(3, 4));
  ASSERT_EQ(nested->viewLayers.size(), 1u);
  EXPECT_EQ(nested->viewLayers[0].value, "World");
  // The second argument makes the lookup start inside A. One item means that a nested record's
  // list is not joined with another.
  EXPECT_EQ(settings->GetRaw("D", &settings->GetRaw("A")).Find("viewLayers")->items.size(), 1u);

  folder.Write("package/resources/active_config.yaml", DefaultActiveConfig());
  settings->ForceReload();
  // A reload makes new objects; references taken earlier keep the old one, so callers must resolve
  // again.
  EXPECT_NE(KQContext::Resolve<DODuzuvozavSetting>(), framework);
  EXPECT_EQ(KQKeySetting::Instance()->packetKey.size(), 16u);
}

TEST_F(KernelTest, PathPlaceholdersExpandToTheProjectsFolders) {
  // Backslashes come out as slashes, and a placeholder in lower case is left as it is.
  const std::pair<const char*, std::string> cases[] = {
      {"$PROJECT_ROOT$\\Tools", folder.Path("Tools")},
      {"$APP_DATA_PATH$/a", folder.Path("package/a")},
      {"$PACKAGE_PATH$", folder.Path("Packages/com.veltrano.framework.core")},
      {"x\\$RELATIVE_PACKAGE_PATH$", "x/Packages/com.veltrano.framework.core"},
      {"$project_root$", "$project_root$"},
  };
  for (const auto& [raw, expanded] : cases) {
    EXPECT_EQ(KQSettings::ProcessPathPlaceHolder(raw), expanded) << raw;
  }
}

TEST(SettingsReader, MergesMappingsAndReplacesTheRest) {
  DataNode root = DataNode::ParseYaml("{a: {x: 1, y: [1, 2]}, b: {x: 1}}", "base");
  KQAbstractSettingsReader::OverrideWithNode(
      root,
      DataNode::ParseYaml(
          "{a: {overrideMode: merge, y: [3]}, b: {overrideMode: replace, z: 2}, c: 3}", "next"));
  // Mapping a keeps x, but its list is replaced, not joined. Mapping b loses x through replace
  // mode. The overrideMode keys themselves do not reach the result.
  EXPECT_EQ(root.ToJson(), R"({"a":{"x":"1","y":["3"]},"b":{"z":"2"},"c":"3"})");
}

TEST(SettingsReader, MergesADocumentInTimeInStepWithItsRecords) {
  const double growth = TenfoldGrowth(
      [](int count) {
        DataNode document = DataNode::Mapping();
        for (int i = 0; i < count; ++i) {
          document.items.push_back(DataNode::Mapping());
          document.items.back().key = fmt::format("Record{}", i);
        }
        DataNode root = DataNode::Mapping();
        KQAbstractSettingsReader::OverrideWithNode(root, std::move(document));
        EXPECT_EQ(root.items.size(), count);
      },
      10'000);
  // Linear work grows about tenfold and quadratic work about a hundredfold, so 30 separates them
  // with room for noise.
  EXPECT_LT(growth, 30);
}

TEST_F(KernelTest, TheLifecycleProxyOutlivesAFailingHandler) {
  using enum KQLifecycleProxy::Moment;
  KQLifecycleProxy::AddHandler(OnAwake, [] { Raise(ErrorKind::Argument, "bad handler"); });
  // The join would hang forever if the proxy held its lock while calling handlers.
  KQLifecycleProxy::AddHandler(OnStart, [] {
    s_trace += 's';
    // Another thread adds a handler while this one runs, and does not wait for it.
    std::thread([] { KQLifecycleProxy::AddHandler(OnDestroyed, &Trace<'t'>); }).join();
  });
  KQLifecycleProxy::AddHandler(OnDestroyed, &Trace<'d'>);
  KQLifecycleProxy::RemoveHandler(KQLifecycleProxy::AddHandler(OnDisabled, &Trace<'!'>));
  KQLifecycleProxy::Startup();
  Step();
  KQLifecycleProxy::Shutdown();
  // The failing OnAwake handler does not stop OnStart, the removed handler stays silent, and t
  // follows d because it was added later.
  EXPECT_EQ(s_trace, "sdt");
  EXPECT_THAT(TakeOutput(),
              ::testing::ContainsRegex("DODuzuvozav Startup\n"
                                       "KQLifecycleProxy\\[[0-9]+\\]KQLifecycleProxy "
                                       "created \n.*OnStart\n.*DODuzuvozav Shutdown"));
  EXPECT_THAT(TakeErrors(), HasSubstr("bad handler"));
}

}  // namespace
}  // namespace Testing
