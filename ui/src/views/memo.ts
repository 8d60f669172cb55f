// A view that renders again only when one of its props changed (compared with ===): an edit
// changes the store, and the views that do not show it are passed over in the diff.
import { Component, h, type FunctionComponent } from 'preact';

function sameProps(a: object, b: object): boolean {
  const before = a as Record<string, unknown>;
  const after = b as Record<string, unknown>;
  const keys = Object.keys(before);
  return (
    keys.length === Object.keys(after).length &&
    keys.every((key) => Object.is(before[key], after[key]))
  );
}

export function memo<P extends object>(view: FunctionComponent<P>) {
  return class Memo extends Component<P> {
    shouldComponentUpdate(next: P) {
      return !sameProps(this.props, next);
    }
    render(props: P) {
      return h(view, props);
    }
  };
}
