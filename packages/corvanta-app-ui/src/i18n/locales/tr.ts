// The Turkish texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Corvanta Uygulama Hatası",
    "We apologize but you found a bug. Please report this issue to us and try again": "Özür dileriz, bir hata buldunuz. Lütfen bu sorunu bize bildirin ve tekrar deneyin",
    "Report and Try Again": "Bildir ve Tekrar Dene",
    "Restart": "Yeniden Başlat",
    "if this error persists, try to restart the application or": "bu hata devam ederse uygulamayı yeniden başlatmayı deneyin veya",
    "contact us.": "bize ulaşın.",
    "Thank you!": "Teşekkürler!",
    "Thank you for reporting the error.": "Hatayı bildirdiğiniz için teşekkürler.",
    "Copy": "Kopyala",
    "Paste": "Yapıştır",
    "Copied": "Kopyalandı",
    "Pasted": "Yapıştırıldı",
    "Paste in {{pastingCountDown}}...": "{{pastingCountDown}} sn içinde yapıştırılacak...",
    "Add to clip or menu": "Klibe veya menüye ekle",
    "Add to Clips or Menu": "Kliplere veya Menüye Ekle",
    "You can add the selected text to your clips or menu. Please select the option below.": "Seçili metni kliplerinize veya menünüze ekleyebilirsiniz. Lütfen aşağıdaki seçeneklerden birini seçin.",
    "Add Clip": "Klip Ekle",
    "Add Menu": "Menü Ekle",
    "Cancel": "İptal",
    "Close": "Kapat",
    "Drop Zone": "Bırakma Alanı",
    "Drag & Drop Path": "Yolu Sürükle ve Bırak",
    "Add image": "Resim ekle",
    "We need to open a new window where you can drag & drop file, path or application.": "Dosya, yol veya uygulama sürükleyip bırakabileceğiniz yeni bir pencere açmamız gerekiyor.",
    "Drop image file here, or use a separate window for drag and drop.": "Resim dosyasını buraya bırakın veya sürükleyip bırakmak için ayrı bir pencere kullanın.",
    "Open Window": "Pencereyi Aç",
    "Hotkey does not work": "Kısayol tuşu çalışmıyor",
    "Loading...": "Yükleniyor...",
  },
  common2: {
    "Welcome to Corvanta": "<strong>Corvanta</strong>'ya hoş geldiniz",
    "Please select your preferred language": "Lütfen tercih ettiğiniz dili seçin",
    "Start using Corvanta": "Corvanta'yı kullanmaya başla",
  },
  navbar: {
    "Clipboard History": "Pano Geçmişi",
    "Clips": "Klipler",
    "Paste Menu": "Yapıştırma Menüsü",
    "Settings": "Ayarlar",
  },
  settings: {
    "Collections": "Koleksiyonlar",
    "History Settings": "Geçmiş Ayarları",
    "User Preferences": "Kullanıcı Tercihleri",
    "Backup and Restore": "Yedekleme ve Geri Yükleme",
    "Security": "Güvenlik",
  },
};

export default texts;
