// The Ukrainian texts of the "calendar" namespace.
export default {
  "Day": "День",
  "Days": "Дні",
  "Week": "Тиждень",
  "Weeks": "Тижні",
  "Month": "Місяць",
  "Months": "Місяці",
  "Year": "Рік",
  "Years": "Роки",
};
