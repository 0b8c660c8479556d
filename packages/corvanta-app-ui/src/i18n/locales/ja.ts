// The Japanese texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Corvanta アプリケーションエラー",
    "We apologize but you found a bug. Please report this issue to us and try again": "申し訳ありません。不具合が見つかりました。この問題をご報告のうえ、もう一度お試しください",
    "Report and Try Again": "報告して再試行",
    "Restart": "再起動",
    "if this error persists, try to restart the application or": "このエラーが続く場合は、アプリケーションを再起動するか、",
    "contact us.": "お問い合わせください。",
    "Thank you!": "ありがとうございます！",
    "Thank you for reporting the error.": "エラーをご報告いただきありがとうございます。",
    "Copy": "コピー",
    "Paste": "貼り付け",
    "Copied": "コピーしました",
    "Pasted": "貼り付けました",
    "Paste in {{pastingCountDown}}...": "{{pastingCountDown}} 秒後に貼り付け...",
    "Add to clip or menu": "クリップまたはメニューに追加",
    "Add to Clips or Menu": "クリップまたはメニューに追加",
    "You can add the selected text to your clips or menu. Please select the option below.": "選択したテキストをクリップまたはメニューに追加できます。以下のオプションを選択してください。",
    "Add Clip": "クリップを追加",
    "Add Menu": "メニューを追加",
    "Cancel": "キャンセル",
    "Close": "閉じる",
    "Drop Zone": "ドロップゾーン",
    "Drag & Drop Path": "パスをドラッグ＆ドロップ",
    "Add image": "画像を追加",
    "We need to open a new window where you can drag & drop file, path or application.": "ファイル、パス、またはアプリケーションをドラッグ＆ドロップできる新しいウィンドウを開く必要があります。",
    "Drop image file here, or use a separate window for drag and drop.": "ここに画像ファイルをドロップするか、ドラッグ＆ドロップ用の別ウィンドウを使用してください。",
    "Open Window": "ウィンドウを開く",
    "Hotkey does not work": "ホットキーが機能していません",
    "Loading...": "読み込み中...",
  },
  common2: {
    "Welcome to Corvanta": "<strong>Corvanta</strong> へようこそ",
    "Please select your preferred language": "使用する言語を選択してください",
    "Start using Corvanta": "Corvanta を使い始める",
  },
  navbar: {
    "Clipboard History": "クリップボード履歴",
    "Clips": "クリップ",
    "Paste Menu": "貼り付けメニュー",
    "Settings": "設定",
  },
  settings: {
    "Collections": "コレクション",
    "History Settings": "履歴の設定",
    "User Preferences": "ユーザー設定",
    "Backup and Restore": "バックアップと復元",
    "Security": "セキュリティ",
  },
};

export default texts;
