// The fields of a clip the editors read.
import type { KindFlags } from "./kinds";

export interface EditedItem extends KindFlags {
  itemId: string;
  name: string;
  value?: string | null;
  itemOptions?: string | null;
  requestOptions?: string | null;
  formTemplateOptions?: string | null;
  detectedLanguage?: string | null;
  pathType?: string | null;
  imageDataUrl?: string | null;
  imagePathFullRes?: string | null;
  isPinned?: boolean | null;
  isFavorite?: boolean | null;
  isMasked?: boolean | null;
  isVideo?: boolean | null;
  hasEmoji?: boolean | null;
  links?: string | null;
  collectionId?: string;
}
