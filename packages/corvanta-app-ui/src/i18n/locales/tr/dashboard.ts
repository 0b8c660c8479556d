// The Turkish texts of the "dashboard" namespace.
export default {
  "Created": "Oluşturuldu",
  "Updated": "Güncellendi",
};
