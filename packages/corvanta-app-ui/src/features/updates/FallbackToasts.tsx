// The way round a failed installation (main page): the back end downloads
// the newest installer, checks it and opens it; the user finishes by hand.
import { LoaderCircle, X } from "lucide-react";
import type { ReactNode } from "react";
import { call } from "../../bridge";
import { Text, type TextKey } from "../../i18n/Text";
import { closeDownloadCompleted, closeFallbackToast, downloadUpdate, useUpdater } from "../../state/updater_store";
import { plainText, useTextLanguage } from "../../i18n/plain_text";

const PERMISSION_DENIED_MESSAGE = "The update process was unable to replace the old application files due to insufficient privileges. You have to manually download and update the application files using a user account with administrator privileges.";
const GENERAL_ERROR_MESSAGE = "An error occurred during the update process. Please try updating again later. If the issue persists, you should manually download and install the update.";
const DOWNLOAD_COMPLETED_MESSAGE = "The downloaded update file should automatically open. To complete the update, first quit the Corvanta application then manually complete the installation of the latest version. Once the installation is complete, start Corvanta using the updated version.";

const BUTTON = "rounded-md px-3 py-1 text-sm font-medium disabled:opacity-60";

function Toast({ id, title, tone, onClose, children, message }: {
  id: string; title: TextKey<"navbar">; message: TextKey<"navbar">; tone: "error" | "done"; onClose: () => void; children: ReactNode;
}) {
  useTextLanguage();
  return (
    <div role="alert" data-testid={id} className={`fixed right-4 bottom-4 z-50 w-96 rounded-lg px-4 py-3 text-sm text-white shadow-lg ${tone === "done" ? "bg-green-700" : "bg-slate-800"}`}>
      <div className="flex items-start gap-3">
        <p className="flex-1 font-semibold"><Text ns="navbar" k={title} /></p>
        <button type="button" aria-label={plainText("common", "Close")} onClick={onClose} className="text-slate-300 hover:text-white"><X size={16} /></button>
      </div>
      <p className="mt-1 text-slate-200"><Text ns="navbar" k={message} /></p>
      <div className="mt-3 flex gap-2">{children}</div>
    </div>
  );
}

function DownloadButton() {
  const isDownloading = useUpdater((s) => s.isDownloading);
  const isDownloadError = useUpdater((s) => s.isDownloadError);
  const label = isDownloading ? "Downloading..." : isDownloadError ? "Download Error! Try again" : "Download Update";
  return (
    <button type="button" disabled={isDownloading} onClick={() => void downloadUpdate()}
      className={`${BUTTON} flex items-center gap-1 ${isDownloadError ? "bg-red-600" : "bg-sky-600"}`}>
      {isDownloading && <LoaderCircle size={14} className="animate-spin" />}<Text ns="navbar" k={label} />
    </button>
  );
}

export function FallbackToasts() {
  const isPermissionProblem = useUpdater((s) => s.isPermissionProblem);
  const isFailed = useUpdater((s) => s.isFailed);
  const isDownloadCompleted = useUpdater((s) => s.isDownloadCompleted);
  if (isDownloadCompleted) {
    return (
      <Toast id="update-download-completed" tone="done" title="Download Completed" message={DOWNLOAD_COMPLETED_MESSAGE} onClose={closeDownloadCompleted}>
        <button type="button" className={`${BUTTON} bg-white text-green-800`} onClick={() => void call("quit_app").catch(() => {})}>
          <Text ns="navbar" k="Quit Corvanta" />
        </button>
        <button type="button" className={`${BUTTON} bg-green-800`} onClick={closeDownloadCompleted}><Text k="Cancel" /></button>
      </Toast>
    );
  }
  if (!isPermissionProblem && !isFailed) return null;
  return (
    <Toast id="update-fallback" tone="error" title={isPermissionProblem ? "Update: Permission Denied" : "Update Error"}
      message={isPermissionProblem ? PERMISSION_DENIED_MESSAGE : GENERAL_ERROR_MESSAGE} onClose={() => closeFallbackToast()}>
      <DownloadButton />
      <button type="button" className={`${BUTTON} bg-slate-600`} onClick={() => closeFallbackToast()}><Text ns="navbar" k="Skip Download" /></button>
    </Toast>
  );
}
