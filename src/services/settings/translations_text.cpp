// The back end's own texts in every language the front end offers.
#include "services/settings/translations.hpp"

namespace corvanta::translations {

// Returns the whole YAML text as a view of a string literal, which has static storage, so the view
// stays valid for the whole run and nothing is copied. The text has the form
// load_translations_from accepts: one map of texts under each code of language_codes, here in the
// same order. Each language holds the same keys, but the loader does not compare them: a key left
// out of one language loads without an error and is just absent from that table. A new key
// therefore has to be added under every code, and a new code in language_codes needs its own map
// here.
std::string_view builtin_translations_text()
{
    // In a raw literal every character up to the closing delimiter counts, including line breaks
    // and leading spaces. The first code follows the opening parenthesis directly, and the lines
    // ignore the indentation of the C++ code, because YAML takes its structure from it: codes
    // stand at column zero and keys two spaces deeper. Quotes and backslashes reach the YAML
    // parser unchanged, so only YAML's own rules apply to them. An unquoted value must not contain
    // a colon followed by a space, which is a mapping to YAML, nor a space followed by a hash
    // sign, which starts a comment; such a text needs quotes.
    return R"yaml(en:
  quick_paste_copied_only: Corvanta could not switch back to the previous app. The item was copied, so you can paste it with ⌘V.
  quick_paste_failed: Corvanta could not paste or copy the item. Please try again.
  add_first_item_here: Add First Item Here
  disable_history_capture: Disable History Capture
  enable_history_capture: Enable History Capture
  clipboard_image_size: Clipboard Image size
  history_capture_is_disabled: Clipboard History Capture is Disabled
  recent_history: Recent History
  open_corvanta: Open Corvanta
  unlock_corvanta: Unlock Corvanta
  quit: Quit
  history_window: History Window
  boards_window: Boards Window
  both_windows: Both Windows
  join_windows: Join Windows
  open_quick_paste: Open Quick Paste
  quick_paste_title: Corvanta Quick Paste
de:
  quick_paste_copied_only: Corvanta konnte nicht zur vorherigen App zurückwechseln. Das Element wurde kopiert, Sie können es mit ⌘V einfügen.
  quick_paste_failed: Corvanta konnte das Element nicht einfügen oder kopieren. Bitte versuchen Sie es erneut.
  add_first_item_here: Erstes Element hier hinzufügen
  disable_history_capture: Verlaufsaufzeichnung deaktivieren
  enable_history_capture: Verlaufsaufzeichnung aktivieren
  clipboard_image_size: Größe des Zwischenablagebilds
  history_capture_is_disabled: Aufzeichnung des Zwischenablageverlaufs ist deaktiviert
  recent_history: Letzter Verlauf
  open_corvanta: Corvanta öffnen
  unlock_corvanta: Corvanta entsperren
  quit: Beenden
  history_window: Verlaufsfenster
  boards_window: Boards-Fenster
  both_windows: Beide Fenster
  join_windows: Fenster zusammenführen
  open_quick_paste: Schnelleinfügen öffnen
  quick_paste_title: Corvanta Schnelleinfügen
uk:
  quick_paste_copied_only: Corvanta не вдалося повернутися до попереднього застосунку. Елемент скопійовано, тож ви можете вставити його за допомогою ⌘V.
  quick_paste_failed: Corvanta не вдалося вставити або скопіювати елемент. Спробуйте ще раз.
  add_first_item_here: Додати перший елемент сюди
  disable_history_capture: Вимкнути запис історії
  enable_history_capture: Увімкнути запис історії
  clipboard_image_size: Розмір зображення буфера обміну
  history_capture_is_disabled: Запис історії буфера обміну вимкнено
  recent_history: Нещодавня історія
  open_corvanta: Відкрити Corvanta
  unlock_corvanta: Розблокувати Corvanta
  quit: Вийти
  history_window: Вікно історії
  boards_window: Вікно дошок
  both_windows: Обидва вікна
  join_windows: Об’єднати вікна
  open_quick_paste: Відкрити швидку вставку
  quick_paste_title: Corvanta Швидка Вставка
fr:
  quick_paste_copied_only: "Corvanta n'a pas pu revenir à l'application précédente. L'élément a été copié, vous pouvez donc le coller avec ⌘V."
  quick_paste_failed: "Corvanta n'a pas pu coller ou copier l'élément. Veuillez réessayer."
  add_first_item_here: Ajouter le premier élément ici
  disable_history_capture: "Désactiver la capture de l'historique"
  enable_history_capture: "Activer la capture de l'historique"
  clipboard_image_size: "Taille de l'image du presse-papiers"
  history_capture_is_disabled: "La capture de l'historique du presse-papiers est désactivée"
  recent_history: Historique récent
  open_corvanta: Ouvrir Corvanta
  unlock_corvanta: Déverrouiller Corvanta
  quit: Quitter
  history_window: "Fenêtre de l'historique"
  boards_window: Fenêtre des tableaux
  both_windows: Les deux fenêtres
  join_windows: Joindre les fenêtres
  open_quick_paste: Ouvrir le collage rapide
  quick_paste_title: Collage rapide Corvanta
tr:
  quick_paste_copied_only: Corvanta önceki uygulamaya geri dönemedi. Öğe kopyalandı, ⌘V ile yapıştırabilirsiniz.
  quick_paste_failed: Corvanta öğeyi yapıştıramadı veya kopyalayamadı. Lütfen tekrar deneyin.
  add_first_item_here: İlk Öğeyi Buraya Ekle
  disable_history_capture: Geçmiş Kaydını Devre Dışı Bırak
  enable_history_capture: Geçmiş Kaydını Etkinleştir
  clipboard_image_size: Pano Görüntü boyutu
  history_capture_is_disabled: Pano Geçmişi Kaydı Devre Dışı
  recent_history: Son Geçmiş
  open_corvanta: "Corvanta'yı Aç"
  unlock_corvanta: Corvanta Kilidini Aç
  quit: Çıkış
  history_window: Geçmiş Penceresi
  boards_window: Panolar Penceresi
  both_windows: Her İki Pencere
  join_windows: Pencereleri Birleştir
  open_quick_paste: Hızlı Yapıştırı Aç
  quick_paste_title: Corvanta Hızlı Yapıştır
it:
  quick_paste_copied_only: "Corvanta non è riuscito a tornare all'app precedente. L'elemento è stato copiato, quindi puoi incollarlo con ⌘V."
  quick_paste_failed: "Corvanta non è riuscito a incollare o copiare l'elemento. Riprova."
  add_first_item_here: Aggiungi qui il primo elemento
  disable_history_capture: Disattiva acquisizione cronologia
  enable_history_capture: Attiva acquisizione cronologia
  clipboard_image_size: Dimensione immagine degli appunti
  history_capture_is_disabled: "L'acquisizione della cronologia degli appunti è disattivata"
  recent_history: Cronologia recente
  open_corvanta: Apri Corvanta
  unlock_corvanta: Sblocca Corvanta
  quit: Esci
  history_window: Finestra cronologia
  boards_window: Finestra bacheche
  both_windows: Entrambe le finestre
  join_windows: Unisci finestre
  open_quick_paste: Apri Incolla rapido
  quick_paste_title: Incolla rapido Corvanta
esES:
  quick_paste_copied_only: Corvanta no pudo volver a la aplicación anterior. El elemento se ha copiado, así que puedes pegarlo con ⌘V.
  quick_paste_failed: Corvanta no pudo pegar ni copiar el elemento. Inténtalo de nuevo.
  add_first_item_here: Añadir el primer elemento aquí
  disable_history_capture: Desactivar captura del historial
  enable_history_capture: Activar captura del historial
  clipboard_image_size: Tamaño de imagen del portapapeles
  history_capture_is_disabled: La captura del historial del portapapeles está desactivada
  recent_history: Historial reciente
  open_corvanta: Abrir Corvanta
  unlock_corvanta: Desbloquear Corvanta
  quit: Salir
  history_window: Ventana del historial
  boards_window: Ventana de tableros
  both_windows: Ambas ventanas
  join_windows: Unir ventanas
  open_quick_paste: Abrir pegado rápido
  quick_paste_title: Pegado rápido Corvanta
ru:
  quick_paste_copied_only: Corvanta не удалось вернуться в предыдущее приложение. Элемент скопирован, вы можете вставить его с помощью ⌘V.
  quick_paste_failed: Corvanta не удалось вставить или скопировать элемент. Попробуйте ещё раз.
  add_first_item_here: Добавить первый элемент сюда
  disable_history_capture: Отключить запись истории
  enable_history_capture: Включить запись истории
  clipboard_image_size: Размер изображения буфера обмена
  history_capture_is_disabled: Запись истории буфера обмена отключена
  recent_history: Недавняя история
  open_corvanta: Открыть Corvanta
  unlock_corvanta: Разблокировать Corvanta
  quit: Выйти
  history_window: Окно истории
  boards_window: Окно досок
  both_windows: Оба окна
  join_windows: Объединить окна
  open_quick_paste: Открыть быструю вставку
  quick_paste_title: Corvanta Быстрая Вставка
zhCN:
  quick_paste_copied_only: Corvanta 无法切换回上一个应用。该项目已复制，您可以使用 ⌘V 粘贴。
  quick_paste_failed: Corvanta 无法粘贴或复制该项目。请重试。
  add_first_item_here: 在此添加第一个项目
  disable_history_capture: 停用历史记录捕获
  enable_history_capture: 启用历史记录捕获
  clipboard_image_size: 剪贴板图片大小
  history_capture_is_disabled: 剪贴板历史记录捕获已停用
  recent_history: 最近历史记录
  open_corvanta: 打开 Corvanta
  unlock_corvanta: 解锁 Corvanta
  quit: 退出
  history_window: 历史记录窗口
  boards_window: 看板窗口
  both_windows: 两个窗口
  join_windows: 合并窗口
  open_quick_paste: 打开快速粘贴
  quick_paste_title: Corvanta 快速粘贴
zhTW:
  quick_paste_copied_only: Corvanta 無法切換回上一個應用程式。該項目已複製，您可以使用 ⌘V 貼上。
  quick_paste_failed: Corvanta 無法貼上或複製該項目。請再試一次。
  add_first_item_here: 在此新增第一個項目
  disable_history_capture: 停用歷史記錄擷取
  enable_history_capture: 啟用歷史記錄擷取
  clipboard_image_size: 剪貼簿圖片大小
  history_capture_is_disabled: 剪貼簿歷史記錄擷取已停用
  recent_history: 最近的歷史記錄
  open_corvanta: 開啟 Corvanta
  unlock_corvanta: 解鎖 Corvanta
  quit: 結束
  history_window: 歷史記錄視窗
  boards_window: 看板視窗
  both_windows: 兩個視窗
  join_windows: 合併視窗
  open_quick_paste: 開啟快速貼上
  quick_paste_title: Corvanta 快速貼上
nl:
  quick_paste_copied_only: Corvanta kon niet terugschakelen naar de vorige app. Het item is gekopieerd, dus je kunt het plakken met ⌘V.
  quick_paste_failed: Corvanta kon het item niet plakken of kopiëren. Probeer het opnieuw.
  add_first_item_here: Eerste item hier toevoegen
  disable_history_capture: Geschiedenisopname uitschakelen
  enable_history_capture: Geschiedenisopname inschakelen
  clipboard_image_size: Grootte van klembordafbeelding
  history_capture_is_disabled: Opname van klembordgeschiedenis is uitgeschakeld
  recent_history: Recente geschiedenis
  open_corvanta: Corvanta openen
  unlock_corvanta: Corvanta ontgrendelen
  quit: Afsluiten
  history_window: Geschiedenisvenster
  boards_window: Bordenvenster
  both_windows: Beide vensters
  join_windows: Vensters samenvoegen
  open_quick_paste: Snel plakken openen
  quick_paste_title: Corvanta Snel plakken
ptBR:
  quick_paste_copied_only: O Corvanta não conseguiu voltar ao app anterior. O item foi copiado, então você pode colá-lo com ⌘V.
  quick_paste_failed: O Corvanta não conseguiu colar ou copiar o item. Tente novamente.
  add_first_item_here: Adicionar o primeiro item aqui
  disable_history_capture: Desativar captura do histórico
  enable_history_capture: Ativar captura do histórico
  clipboard_image_size: Tamanho da imagem da área de transferência
  history_capture_is_disabled: A captura do histórico da área de transferência está desativada
  recent_history: Histórico recente
  open_corvanta: Abrir Corvanta
  unlock_corvanta: Desbloquear Corvanta
  quit: Sair
  history_window: Janela do histórico
  boards_window: Janela de quadros
  both_windows: Ambas as janelas
  join_windows: Unir janelas
  open_quick_paste: Abrir colagem rápida
  quick_paste_title: Corvanta Colagem Rápida
id:
  quick_paste_copied_only: Corvanta tidak dapat beralih kembali ke aplikasi sebelumnya. Item telah disalin, jadi Anda dapat menempelkannya dengan ⌘V.
  quick_paste_failed: Corvanta tidak dapat menempel atau menyalin item. Silakan coba lagi.
  add_first_item_here: Tambahkan Item Pertama di Sini
  disable_history_capture: Nonaktifkan Perekaman Riwayat
  enable_history_capture: Aktifkan Perekaman Riwayat
  clipboard_image_size: Ukuran gambar papan klip
  history_capture_is_disabled: Perekaman Riwayat Papan Klip Dinonaktifkan
  recent_history: Riwayat Terbaru
  open_corvanta: Buka Corvanta
  unlock_corvanta: Buka Kunci Corvanta
  quit: Keluar
  history_window: Jendela Riwayat
  boards_window: Jendela Papan
  both_windows: Kedua Jendela
  join_windows: Gabungkan Jendela
  open_quick_paste: Buka Tempel Cepat
  quick_paste_title: Corvanta Tempel Cepat
ja:
  quick_paste_copied_only: Corvanta は前のアプリに戻れませんでした。項目はコピーされたので、⌘V で貼り付けられます。
  quick_paste_failed: Corvanta は項目を貼り付けまたはコピーできませんでした。もう一度お試しください。
  add_first_item_here: ここに最初の項目を追加
  disable_history_capture: 履歴の記録を無効にする
  enable_history_capture: 履歴の記録を有効にする
  clipboard_image_size: クリップボード画像のサイズ
  history_capture_is_disabled: クリップボード履歴の記録は無効です
  recent_history: 最近の履歴
  open_corvanta: Corvanta を開く
  unlock_corvanta: Corvanta のロックを解除
  quit: 終了
  history_window: 履歴ウィンドウ
  boards_window: ボードウィンドウ
  both_windows: 両方のウィンドウ
  join_windows: ウィンドウを結合
  open_quick_paste: クイックペーストを開く
  quick_paste_title: Corvanta クイックペースト
)yaml";
}

}
