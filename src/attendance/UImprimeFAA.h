// The FAA print: one call prints the sheet of an attendance in the model the
// municipality chose (CONFIG "ficha") or the one asked for, offering the
// odontology sheet to a dentist's attendance, or the IPE agreement's sheet.
// It installs itself as the print of the reception and the consultation.
#pragma once

#include <QString>

// The state of one call, read by the builders.
struct TContextoFAA {
    QString Faa, Medico, Enfermeiro, Paciente, Unidade, ModeloArgumento, Convenio;
    bool Visualiza = false;
    int Modelo = -1;                // the model in force
    QString NumeroFAA;              // FormataNumeroFAA of the FAA code
    QString NomeMedico, NomeEnfermeiro;
    QString DescFAA, RazaoUnidade, EnderecoUnidade;
    bool FAAOdonto = false;         // CONFIG_AUX "FAA_Odonto"
    QString SelectFAA, FromFAA;     // the common FAA query
    QString SQLFAA;                 // the builder's finished query (one parameter: the FAA code)
    int Ficha = 1;                  // 1 the FAA, 0 the odontology sheet
};

extern TContextoFAA ContextoFAA;

// Prints (visualiza false: straight to the default printer) or previews the
// sheet. A model that is not a whole number is refused with a message; a
// number outside 0 to 10 prints nothing.
void ImprimeFAA(const QString& faa, const QString& medico, const QString& enfermeiro, const QString& paciente,
                const QString& unidade, const QString& modelo, const QString& convenio, bool visualiza);

// The printed attendance number: the code zero-filled to 14 characters,
// its first seven, "-" and the rest.
QString FormataNumeroFAA(const QString& codigo);
// Asks "Escolha a ficha": 0 the odontology sheet, 1 the FAA.
int PerguntaFicha();
// Prints the odontology sheet from a builder's FAA query.
void ImprimeFichaOdonto(const QString& sql);

void ImprimeFAAModelo0();
void ImprimeFAAModelo1e3();
void ImprimeFAAModelo2();
void ImprimeFAAModelo4();
void ImprimeFAAModelo5();
void ImprimeFAAModelo6();
void ImprimeFAAModelo7();
void ImprimeFAAModelo8();
void ImprimeFAAModelo9();
void ImprimeFAAModelo10();
void ImprimeFAAConvenio();
