// The Turkish texts of the "history" namespace.
export default {
  "Find in history": "Geçmişte ara",
  "Clear found results": "Sonuçları temizle",
  "Nothing found": "Hiçbir şey bulunamadı",
  "found": "bulundu",
  "No Clipboard History": "Pano geçmişi yok",
  "Scroll to Top": "Başa Dön",
  "View pinned history": "Sabitlenmiş geçmişi göster",
  "Move Up": "Yukarı Taşı",
  "Move Down": "Aşağı Taşı",
};
