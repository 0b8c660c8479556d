// The image of a clip or menu entry: shown, added from a dropped file or the
// drop-image window, removed after a confirmation.
import { useTranslation } from "react-i18next";
import { useRef, useState } from "react";
import { openDropZone } from "./drop_zone";
import { call } from "../../bridge";
import { refreshItems, write } from "./commands";
import { Button, Confirm } from "./ui";

// Files above this are refused before they are read (the back end refuses
// them too).
export const MAX_UPLOAD_BYTES = 10 * 1024 * 1024;

// The file's bytes as base64 text: the compact form of the page channel.
export function base64Of(file: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.addEventListener("load", () => {
      const url = String(reader.result);
      resolve(url.slice(url.indexOf(",") + 1));
    });
    reader.addEventListener("error", () => reject(reader.error));
    reader.readAsDataURL(file);
  });
}

export async function uploadImageFile(itemId: string, file: File): Promise<boolean> {
  if (file.size > MAX_UPLOAD_BYTES || !file.type.startsWith("image/")) {
    console.error("Image upload refused: not an image or too large", file.type, file.size);
    return false;
  }
  try {
    const buffer = await base64Of(file);
    await call("upload_image_file_to_item_id", { itemId, buffer, fileType: file.type });
    return true;
  } catch (error) {
    console.error("Image upload failed", error);
    return false;
  } finally {
    refreshItems();
  }
}

export function ImageEditor({ itemId, imageUrl, removeText }: {
  itemId: string; imageUrl: string | null; removeText?: string;
}) {
  const { t } = useTranslation("dashboard");
  const [adding, setAdding] = useState(false);
  const [removing, setRemoving] = useState(false);
  const [busy, setBusy] = useState(false);
  const [refused, setRefused] = useState(false);
  const zone = useRef<(() => void) | null>(null);
  const openWindow = async () => {
    zone.current = await openDropZone("image", { itemId, onDone: () => { setAdding(false); refreshItems(); } });
  };
  const cancel = () => {
    zone.current?.();
    zone.current = null;
    setAdding(false);
  };
  const upload = async (file: File | undefined) => {
    if (!file) return;
    setBusy(true);
    const done = await uploadImageFile(itemId, file);
    setBusy(false);
    setRefused(!done);
    if (done) setAdding(false);
  };
  return (
    <div>
      {imageUrl
        ? <img src={imageUrl} alt="" className="max-h-40 rounded border border-slate-200" />
        : <div className="flex h-20 items-center justify-center rounded border border-dashed border-slate-300 text-xs text-slate-400">{t("Image")}</div>}
      <div className="mt-1 flex gap-1">
        {imageUrl ? <Button onClick={() => setRemoving(true)}>{t("Remove image")}</Button> : <Button onClick={() => setAdding(true)}>{t("Add image")}</Button>}
      </div>
      {adding && (
        <div data-testid="image-drop-area" onDragOver={(event) => event.preventDefault()}
          onDrop={(event) => { event.preventDefault(); void upload(event.dataTransfer.files[0]); }}
          className="mt-1 rounded border-2 border-dashed border-sky-400 p-3 text-center text-xs text-slate-600">
          <p>{t("Drop image file here, or use a separate window for drag and drop.")}</p>
          {busy && <p aria-busy="true">…</p>}
          {refused && <p className="text-red-600">{t("Image upload failed")}</p>}
          <input type="file" accept="image/*" aria-label={t("Image file")} className="mt-1 text-xs"
            onChange={(event) => void upload(event.target.files?.[0])} />
          <div className="mt-1 flex justify-center gap-1">
            <Button onClick={cancel}>{t("Cancel")}</Button>
            <Button onClick={() => void openWindow()}>{t("Open Window")}</Button>
          </div>
        </div>
      )}
      {removing && (
        <Confirm text={removeText ?? t("Are you sure you want to remove image from the clip?")} detail={t("This action cannot be undone.")} confirmLabel={t("Remove")} onCancel={() => setRemoving(false)}
          onConfirm={() => { setRemoving(false); void write("delete_image_by_item_by_id", { itemId }); }} />
      )}
    </div>
  );
}
