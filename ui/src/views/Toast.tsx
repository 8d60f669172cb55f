import { OwnGlyph } from './SvgIcon';

// The toast: nothing while the message is empty.
export function Toast({ message }: { message: string }) {
  if (message === '') return null;
  return (
    <div class="toast" role="status">
      <OwnGlyph use="toastCheck" />
      {message}
    </div>
  );
}
