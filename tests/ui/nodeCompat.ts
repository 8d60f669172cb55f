// The test runner calls ES2024 built-ins that Node.js 20 (Debian's) lacks; this adds them to the
// runner's own process. It changes nothing where they exist.
type Grouper = <T, K>(items: Iterable<T>, key: (item: T, index: number) => K) => Map<K, T[]>;

const builtins = Map as unknown as { groupBy?: Grouper };
builtins.groupBy ??= (items, key) => {
  const groups = new Map();
  let index = 0;
  for (const item of items) {
    const k = key(item, index++);
    groups.set(k, [...(groups.get(k) ?? []), item]);
  }
  return groups;
};

const objects = Object as unknown as { groupBy?: unknown };
objects.groupBy ??= <T>(items: Iterable<T>, key: (item: T, index: number) => PropertyKey) =>
  Object.assign(Object.create(null), Object.fromEntries(builtins.groupBy!(items, key)));

const promises = Promise as unknown as { withResolvers?: unknown };
promises.withResolvers ??= <T>() => {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
};
