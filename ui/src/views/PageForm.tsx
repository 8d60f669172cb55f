// The form of the open page: groups of widgets, and on a channel page a global section and one
// channel at a time picked with the pills.
import { channelCount, groupControls, splitChannels } from '../formLayout';
import type { TextLookup } from '../texts';
import type { Commit, ControlDef, Lang, PageEntry, ValueReader } from '../types';
import { ControlWidget } from './ControlWidget';
import { FormIntro } from './FormIntro';
import { TimePage } from './TimePage';

export interface PageFormProps {
  page: PageEntry;
  lang: Lang;
  engine: ValueReader;
  version: number;
  commit: Commit;
  channel: number;
  setChannel: (channel: number) => void;
  t: TextLookup;
}

type WidgetProps = Omit<PageFormProps, 'page' | 'channel' | 'setChannel'>;

// A group is keyed by its first control rather than by its name, which a language switch
// changes: the switch then rewrites the texts of the groups instead of building them anew.
function Groups({ controls, ...props }: WidgetProps & { controls: ControlDef[] }) {
  return (
    <>
      {groupControls(controls, props.lang).map((group) => (
        <section class="control-group" key={group.controls[0].key}>
          {group.name !== '' && <h3 class="group-title">{group.name}</h3>}
          <div class="control-grid">
            {group.controls.map((c) => (
              <ControlWidget key={c.key} c={c} {...props} />
            ))}
          </div>
        </section>
      ))}
    </>
  );
}

function ChannelPills({ channel, setChannel }: Pick<PageFormProps, 'channel' | 'setChannel'>) {
  return (
    <div class="channel-pills">
      {Array.from({ length: channelCount }, (_, i) => (
        <button
          type="button"
          key={i}
          class={i === channel ? 'channel-pill active' : 'channel-pill'}
          onClick={() => setChannel(i)}
        >
          CH{i + 1}
        </button>
      ))}
    </div>
  );
}

export function PageForm({ page, channel, setChannel, ...props }: PageFormProps) {
  if (page.id === 'time') return <TimePage page={page} {...props} />;
  const { t } = props;
  const split = splitChannels(page, channel);
  return (
    <div class="form-container">
      <FormIntro t={t} />
      {split === null ? (
        <Groups controls={page.controls} {...props} />
      ) : (
        <>
          {split.global.length > 0 && (
            <>
              <h2 class="section-heading">{t('globalParams')}</h2>
              <Groups controls={split.global} {...props} />
            </>
          )}
          <h2 class="section-heading">{t('channelParams')}</h2>
          <ChannelPills channel={channel} setChannel={setChannel} />
          <Groups controls={split.current} {...props} />
        </>
      )}
    </div>
  );
}
