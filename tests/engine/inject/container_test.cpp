/*
 * Binds a small set of types in a container and checks what it hands out: by contract and id, in
 * each scope, eagerly, and on failure. The types are first declared to a module, which tells the
 * container what to inject. Each test then makes its own bindings and resolves from a fresh
 * container.
 */
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/reflect/module.h"
#include "tests/support/engine_fixture.h"

namespace Testing {
namespace {

struct IStore {
  virtual ~IStore() = default;
};
struct DiskStore : Object, IStore {};
struct CloudStore : Object, IStore {};

struct Label : Object {
  std::string text;
};

struct Shop : Object {
  explicit Shop(Ref<IStore> backup) : backup(std::move(backup)) {}

  Ref<IStore> backup;
  Ref<IStore> store;
  Ref<Label> label;
};

// Needs itself through its only field, so resolving it can never come to an end unless the
// container notices the cycle.
struct Ouroboros : Object {
  Ref<Ouroboros> tail;
};

void DeclareShop(Module& module) {
  module.Class<DiskStore>("DiskStore").Implements<IStore>();
  module.Class<CloudStore>("CloudStore").Implements<IStore>();
  // The constructor asks for the IStore with the id "cloud" and the field for the one without an
  // id, so a single shop holds both stores.
  module.Class<Shop>("Shop")
      .InjectConstructor<IStore>({"cloud"})
      .Inject<&Shop::store>()
      .Inject<&Shop::label>();
  module.Class<Ouroboros>("Ouroboros").Inject<&Ouroboros::tail>();
}

class ContainerTest : public EngineTest {
 protected:
  using Scope = Binding::Scope;

  ContainerTest() { Modules::Load("shop", &DeclareShop); }

  Ref<Container> container = Make<Container>();
};

TEST_F(ContainerTest, InjectsByContractAndIdWithinEachScope) {
  container->BindSelfAndInterfaces(TypeOf<DiskStore>()).In(Scope::Single);
  container->Bind({&TypeOf<IStore>()}, TypeOf<CloudStore>()).WithId("cloud").In(Scope::Cached);
  // With no scope given, each Resolve makes a new shop, while both shops share the cached cloud
  // store.
  container->Bind<Shop>();
  container->Bind<Label>().FromFactory([](const InjectionContext& context) {
    const auto label = Make<Label>();
    // The receiver is the type that the label is injected into, so the text becomes "Shop".
    label->text = context.receiver->name;
    return label;
  });

  const auto shop = container->Resolve<Shop>();
  const auto other = container->Resolve<Shop>();
  EXPECT_NE(shop, other);
  EXPECT_EQ(shop->store, container->Resolve<DiskStore>());
  EXPECT_TRUE(shop->backup.As<CloudStore>());
  EXPECT_EQ(shop->backup, other->backup);
  EXPECT_EQ(shop->label->text, "Shop");
  // ResolveAll returns bindings with and without an id, in the order they were bound.
  EXPECT_THAT(container->ResolveAll<IStore>(), ElementsAre(shop->store, shop->backup));
}

TEST_F(ContainerTest, EagerBindingsAreMadeOnceAndConventionsFindEachImplementer) {
  std::string made;
  container->BindEach(TypeOf<IStore>(), [&](const TypeInfo&, Binding& binding) {
    binding.In(Scope::Single).Eager().OnCreated([&](Container&, Object& object) {
      made += object.GetType().name + " ";
    });
  });
  container->ResolveEager();
  // The store already exists, so this must not run OnCreated again and add a third name.
  container->Resolve<DiskStore>();
  EXPECT_EQ(made, "DiskStore CloudStore ");
}

TEST_F(ContainerTest, AFailureNamesWhatIsMissingAndKeepsNothing) {
  container->Bind<Shop>().In(Scope::Single);
  container->BindSelfAndInterfaces(TypeOf<CloudStore>()).WithId("cloud");
  container->Bind<Ouroboros>();
  // The second attempt must fail like the first: a half-made single shop that was kept would be
  // returned here instead.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT(ErrorFrom([&] { container->Resolve<Shop>(); }),
                HasSubstr("no binding for IStore, needed by Shop"));
  }
  EXPECT_THAT(ErrorFrom([&] { container->Resolve<Ouroboros>(); }), HasSubstr("depends on itself"));
  EXPECT_THAT(ErrorFrom([&] { container->Bind({&TypeOf<IStore>()}, TypeOf<Shop>()); }),
              HasSubstr("Shop cannot be bound as IStore"));
}

TEST_F(ContainerTest, ASignalReachesTheSubscribersOfItsType) {
  container->Install<SignalBusInstaller>();
  int sum = 0;
  const ListenerId id = container->Resolve<SignalBus>()->Subscribe<int>([&](int n) { sum += n; });
  const auto bus = container->Resolve<SignalBus>();
  bus->Fire(2);
  // A double is another signal type and is not converted, so the sum stays at 2.
  bus->Fire(4.0);
  bus->Unsubscribe(id);
  bus->Fire(8);
  EXPECT_EQ(sum, 2);
}

}  // namespace
}  // namespace Testing
