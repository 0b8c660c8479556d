// The emoji picker of the text editor: its own chunk, loaded on the first
// open. Native glyphs and the packaged data: it never reaches the network.
import Picker, { EmojiStyle } from "emoji-picker-react";
import { isDarkTheme, useTheme } from "../../state/theme_store";

export default function EmojiPicker({ onPick }: { onPick: (emoji: string) => void }) {
  const dark = useTheme((state) => isDarkTheme(state));
  return (
    <div data-testid="emoji-picker" onKeyDown={(event) => event.stopPropagation()}>
      <Picker emojiStyle={EmojiStyle.NATIVE} colorScheme={dark ? "dark" : "light"} width={320} height={360}
        previewConfig={{ showPreview: false }} onEmojiClick={(data) => onPick(data.emoji)} />
    </div>
  );
}
