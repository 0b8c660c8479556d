// The Italian texts of the "calendar" namespace.
export default {
  "Day": "Giorno",
  "Days": "Giorni",
  "Week": "Settimana",
  "Weeks": "Settimane",
  "Month": "Mese",
  "Months": "Mesi",
  "Year": "Anno",
  "Years": "Anni",
};
