// The Brazilian Portuguese texts of the "calendar" namespace.
export default {
  "Day": "Dia",
  "Days": "Dias",
  "Week": "Semana",
  "Weeks": "Semanas",
  "Month": "Mês",
  "Months": "Meses",
  "Year": "Ano",
  "Years": "Anos",
};
