// Domain helpers: holidays, schedule slots, late vaccines, the national
// health card, patient warnings, the warehouse filter of stock reports,
// labels and lookups, the key handler of code edits, the reception opener
// and the receipt printer's port.
#pragma once

#include <QDate>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QLineEdit;

class TFuncaoLocalDiversos {
public:
    TFuncaoLocalDiversos() = delete;

    // --- holidays (a holiday without a year repeats every year). A check
    // that cannot read the table is reported and counts as a holiday.
    static bool EhFeriado(const QDate& data);
    // The descriptions of the holidays on that date, joined by the database.
    static QString DescricaoFeriado(const QDate& data);

    // --- consultation slots of a professional's schedule on a day (dd/mm/yyyy)
    static int QuantidadeAgenda(const QString& unidade, const QString& especialidade, const QString& profissional,
                                const QString& data);

    // --- patient warnings
    // Warns of the first late dose and returns valorAtrasada; false when
    // nothing is late or nothing is checked.
    static bool VerificaVacinaAtrasada(const QString& paciente, const QString& nascimento, bool valorAtrasada);
    // National health card of a patient (ehPaciente) or of a professional.
    static bool ValidaCNS(const QString& numero, const QString& paciente, bool ehPaciente, bool mensagens);
    // True when the attendance must not go on.
    static bool PacienteOutroMunicipio(const QString& paciente);
    // True (after a message) when the patient is allergic to the medicine,
    // or when the allergies could not be read.
    static bool PacienteAlergico(const QString& paciente, const QString& medicamento);

    // --- warehouse filter of the stock reports
    static void PreencheAlmoxRelatorio(QCheckBox* check, QLineEdit* edit);
    static bool ValidaAlmoxRelatorio(QCheckBox* check, QLineEdit* edit);
    static void ValidaAlmoxDigitados(QLineEdit* edit);
    static void PesquisaAlmoxarifado(QCheckBox* check, QLineEdit* edit);
    // Condition on the column for the typed medicine-type codes (generic list
    // TIPO_MEDICAM), comparing with the list's column campoLista.
    static QString SQLFiltroTipoMedicamento(QCheckBox* check, const QString& lista, const QString& campoLista,
                                            const QString& coluna);

    // --- labels and lookups
    static QString NomeUnidadeMedida(const QString& codigo);
    static QString NomeFornecedor(const QString& codigo);
    // Report labels: any label object with a Text member (a report item).
    template <class TRotulo>
    static void SexoExtensoRel(const QString& sexo, TRotulo* rotulo)
    {
        if (rotulo) rotulo->Text = TextoSexo(sexo);
    }
    static void SexoExtenso(const QString& sexo, QLineEdit* edit);
    template <class TRotulo>
    static void RacaCorRel(const QString& raca, TRotulo* rotulo)
    {
        if (rotulo) rotulo->Text = TextoRacaCor(raca);
    }
    // Body-mass index with two decimals; empty without a height.
    static QString CalculaIMC(const QString& peso, const QString& altura);

    // --- windows
    // Key-down of a code edit: F2 clicks the search button, F3 opens the
    // register window of that name.
    static void TeclaPesquisa(const QString& nomeForm, QAbstractButton* botao, int& tecla, bool maiuscula);
    // Opens the reception window on the attendance.
    static void AbreRecepcao(const QString& atendimento);

    // --- receipt printer
    static void AbrePortaImpressora(const QString& porta);

private:
    static QString TextoSexo(const QString& sexo);
    static QString TextoRacaCor(const QString& raca);
};
