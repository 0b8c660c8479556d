// The Spanish texts of the "calendar" namespace.
export default {
  "Day": "Día",
  "Days": "Días",
  "Week": "Semana",
  "Weeks": "Semanas",
  "Month": "Mes",
  "Months": "Meses",
  "Year": "Año",
  "Years": "Años",
};
