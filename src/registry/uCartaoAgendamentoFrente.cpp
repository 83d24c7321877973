/*
 * Lays out and fills the printed front of a patient's appointment card. The constructor draws the
 * card once into a single title band, giving each variable cell a name and no text, and creates an
 * empty, unconnected query beside it. qrpCartaoBeforePrint later finds those cells by name and
 * writes the query's current row into them. The caller therefore has to give qryCartao its
 * connection, SQL and patient, open it, call qrpCartaoBeforePrint and then render the report. The
 * names tie the two halves together: a cell renamed in one place and not in the other stays blank
 * without an error.
 */
#include "uCartaoAgendamentoFrente.h"

#include "UDMGeral.h"
#include "fCustomRel.h"

namespace {

// Names of the cells filled from the card query, emptied before each print.
const QStringList& celulas()
{
    // Built once, on the first call, then shared by later prints. The numbered names count from 1,
    // as in the constructor, so the municipality boxes are qrlMunicipio1 to qrlMunicipio4. A new
    // cell that is written under a condition, like the sex mark, belongs here too; otherwise its
    // text would survive from the previous print.
    static const QStringList nomes = [] {
        QStringList n;
        for (int i = 1; i <= 4; ++i) n << QStringLiteral("qrlMunicipio%1").arg(i);
        for (int i = 1; i <= 2; ++i) n << QStringLiteral("qrlLocal%1").arg(i);
        for (int i = 1; i <= 5; ++i) n << QStringLiteral("qrlRegistro%1").arg(i);
        n << QStringLiteral("qrlArea") << QStringLiteral("qrlMicro") << QStringLiteral("qrlFamilia") << QStringLiteral("qrlNome")
          << QStringLiteral("qrlMae") << QStringLiteral("qrlNascimento") << QStringLiteral("qrlSexoM") << QStringLiteral("qrlSexoF")
          << QStringLiteral("qrlRua") << QStringLiteral("qrlNumero") << QStringLiteral("qrlComplemento") << QStringLiteral("qrlBairro")
          << QStringLiteral("qrlCidade") << QStringLiteral("qrlTelefone") << QStringLiteral("qrlCnsNome") << QStringLiteral("qrlCns")
          << QStringLiteral("qrlCnsNascimento") << QStringLiteral("qrlCnsSexo") << QStringLiteral("qrlCnsCidade")
          << QStringLiteral("qrlCnsUF") << QStringLiteral("qrlCnsCodigo") << QStringLiteral("qrlPrefeitura");
        return n;
    }();
    return nomes;
}

} // namespace

TfrmCartaoAgendamentoFrente::TfrmCartaoAgendamentoFrente(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmCartaoAgendamentoFrente"));
    qryCartao = new TClientDataSet(this, QStringLiteral("qryCartao"));
    TReport& r = qrpCartao;
    r.Caption = QStringLiteral("Cartão de Agendamento");
    r.Page.Orientation = TPageOrientation::Landscape;
    // Landscape A4 less these margins leaves 277 by 190 mm. That holds the 185 mm band and the
    // health card frame, which ends at 146 + 131 = 277.
    r.Page.setMargins(10);
    TitleBand1 = &r.TitleBand(185).named(QStringLiteral("TitleBand1"));
    TReportBand& b = *TitleBand1;

    const auto rotulo = [&](qreal x, qreal y, qreal w, const QString& t) -> TReportItem& {
        return b.AddLabel(x, y, w, 4, t).bold().size(7);
    };
    // A ruled field. Its text stays empty until qrpCartaoBeforePrint finds the cell by this name.
    const auto campo = [&](qreal x, qreal y, qreal w, const QString& nome) -> TReportItem& {
        return b.AddLabel(x, y, w, 6, QString()).named(nome).size(9).padding(1).framed(fsBottom);
    };
    // One framed box for a single character. The boxes are 6 mm wide and callers space them 6 mm
    // apart, so neighbours touch: the five register boxes start at 48, 54, 60, 66 and 72.
    const auto celula = [&](qreal x, qreal y, const QString& nome) -> TReportItem& {
        return b.AddLabel(x, y, 6, 7, QString()).named(nome).center().middle().size(10).framed();
    };

    // Header.
    b.AddPicture(0, 0, 20, 20, QImage()).named(QStringLiteral("qriBrasao")).fit(TPictureFit::KeepAspect);
    b.AddLabel(24, 0, 100, 5, QString()).named(QStringLiteral("qrlPrefeitura")).bold().size(10);
    b.AddLabel(24, 6, 100, 5, QStringLiteral("Secretaria Municipal de Saúde")).size(9);
    b.AddLabel(24, 11, 100, 5, QStringLiteral("Sistema Único de Saúde")).size(9);
    b.AddLabel(110, 0, 24, 12, QStringLiteral("SUS")).bold().size(20).right();
    b.AddLabel(0, 21, 134, 6, QStringLiteral("CARTÃO DE AGENDAMENTO")).center().bold().size(12);

    // Unit and register number.
    rotulo(0, 30, 26, QStringLiteral("MUNICÍPIO"));
    for (int i = 0; i < 4; ++i) celula(i * 6, 34, QStringLiteral("qrlMunicipio%1").arg(i + 1));
    rotulo(30, 30, 14, QStringLiteral("LOCAL"));
    for (int i = 0; i < 2; ++i) celula(30 + i * 6, 34, QStringLiteral("qrlLocal%1").arg(i + 1));
    rotulo(48, 30, 32, QStringLiteral("Nº REGISTRO"));
    for (int i = 0; i < 5; ++i) celula(48 + i * 6, 34, QStringLiteral("qrlRegistro%1").arg(i + 1));
    rotulo(84, 30, 16, QStringLiteral("ÁREA"));
    campo(84, 35, 14, QStringLiteral("qrlArea"));
    rotulo(100, 30, 18, QStringLiteral("MICRO ÁREA"));
    campo(100, 35, 16, QStringLiteral("qrlMicro"));
    rotulo(118, 30, 18, QStringLiteral("Nº FAMÍLIAS"));
    campo(118, 35, 16, QStringLiteral("qrlFamilia"));

    // Patient.
    rotulo(0, 46, 30, QStringLiteral("NOME"));
    campo(0, 50, 134, QStringLiteral("qrlNome"));
    rotulo(0, 58, 30, QStringLiteral("MÃE"));
    campo(0, 62, 134, QStringLiteral("qrlMae"));
    rotulo(0, 70, 40, QStringLiteral("DATA DE NASCIMENTO"));
    campo(0, 74, 40, QStringLiteral("qrlNascimento"));
    rotulo(50, 70, 20, QStringLiteral("SEXO"));
    b.AddLabel(50, 75, 4, 4, QStringLiteral("M")).size(8);
    celula(55, 74, QStringLiteral("qrlSexoM"));
    b.AddLabel(64, 75, 4, 4, QStringLiteral("F")).size(8);
    celula(69, 74, QStringLiteral("qrlSexoF"));

    // Address.
    rotulo(0, 84, 40, QStringLiteral("ENDEREÇO"));
    rotulo(0, 89, 60, QStringLiteral("RUA, AVENIDA, ETC..."));
    campo(0, 93, 100, QStringLiteral("qrlRua"));
    rotulo(104, 89, 10, QStringLiteral("Nº"));
    campo(104, 93, 30, QStringLiteral("qrlNumero"));
    rotulo(0, 101, 40, QStringLiteral("COMPLEMENTO"));
    campo(0, 105, 60, QStringLiteral("qrlComplemento"));
    rotulo(64, 101, 40, QStringLiteral("BAIRRO"));
    campo(64, 105, 70, QStringLiteral("qrlBairro"));
    rotulo(0, 113, 40, QStringLiteral("CIDADE"));
    campo(0, 117, 80, QStringLiteral("qrlCidade"));
    rotulo(84, 113, 40, QStringLiteral("TELEFONE"));
    campo(84, 117, 50, QStringLiteral("qrlTelefone"));

    // National health card.
    const qreal xc = 148;
    b.AddRect(xc - 2, 0, 131, 62);
    b.AddLabel(xc, 2, 125, 6, QStringLiteral("CARTÃO NACIONAL DE SAÚDE")).center().bold().size(11);
    campo(xc, 12, 125, QStringLiteral("qrlCnsNome"));
    campo(xc, 20, 60, QStringLiteral("qrlCns"));
    campo(xc, 28, 30, QStringLiteral("qrlCnsNascimento"));
    campo(xc + 34, 28, 40, QStringLiteral("qrlCnsSexo"));
    campo(xc, 36, 80, QStringLiteral("qrlCnsCidade"));
    campo(xc + 84, 36, 12, QStringLiteral("qrlCnsUF"));
    rotulo(xc, 46, 30, QStringLiteral("CÓD. SISTEMA:"));
    campo(xc + 30, 44, 40, QStringLiteral("qrlCnsCodigo"));

    // Warning.
    b.AddLabel(xc, 70, 125, 5, QStringLiteral("ATENÇÃO")).bold().size(10);
    const QStringList avisos = {
        QStringLiteral("- Para ser atendido é indipensável a apresentação deste cartão."),
        QStringLiteral("- O portador deste cartão só será atendido na data marcada."),
        QStringLiteral("- A sua ausência implicará na perda da consulta."),
        QStringLiteral("- Quando completamente preenchido, este cartão deverá ser"),
        QStringLiteral("devolvido à unidade de origem."),
    };
    for (int i = 0; i < avisos.size(); ++i) b.AddLabel(xc, 77 + i * 5, 125, 5, avisos[i]).size(9);
}

// Fills the cells in three steps: blank them, write the header, then copy the row. With the query
// closed or empty it stops after the header, so the card prints as a blank form.
void TfrmCartaoAgendamentoFrente::qrpCartaoBeforePrint()
{
    for (const QString& n : celulas())
        if (TReportItem* i = Celula(n)) i->Text.clear();
    // Has to follow the clearing loop, because qrlPrefeitura is one of the names emptied there.
    TfrmCustomRel::PreencheCabecalho(Celula(QStringLiteral("qriBrasao")), Celula(QStringLiteral("qrlPrefeitura")), nullptr);
    if (!qryCartao->Active() || qryCartao->IsEmpty()) return;
    // The field names read below are the columns and aliases of
    // TfrmImprimeCartaoAgendamento::SqlCartao, so the two have to change together.
    const auto v = [this](const char* campo) { return qryCartao->FieldByName(QLatin1String(campo))->AsString(); };
    const auto poe = [this](const QString& nome, const QString& texto) {
        if (TReportItem* i = Celula(nome)) i->Text = texto;
    };
    const QString refmunloc = v("REFMUNLOC");
    // refmunloc joins the unit's reference, municipality and local codes. The offsets take the
    // reference as six characters, the municipality as four and the local as two: in
    // "ABCDEF1234XY" the municipality boxes get 1, 2, 3, 4 and the local boxes X, Y. A reference
    // of another length would shift both. mid past the end gives an empty string, so a text that
    // is too short leaves the last boxes blank.
    for (int i = 0; i < 4; ++i) poe(QStringLiteral("qrlMunicipio%1").arg(i + 1), refmunloc.mid(6 + i, 1));
    for (int i = 0; i < 2; ++i) poe(QStringLiteral("qrlLocal%1").arg(i + 1), refmunloc.mid(10 + i, 1));
    const QString registro = v("NUMCARTAOAGENDA");
    // The register number fills the boxes from the left without padding: "123" leaves the fourth
    // and fifth empty, and characters after the fifth are not printed.
    for (int i = 0; i < 5; ++i) poe(QStringLiteral("qrlRegistro%1").arg(i + 1), registro.mid(i, 1));
    poe(QStringLiteral("qrlArea"), v("CODAREA"));
    poe(QStringLiteral("qrlMicro"), v("CODMICRO"));
    poe(QStringLiteral("qrlFamilia"), v("CODFAMILIA"));
    const QDate nascimento = qryCartao->FieldByName(QStringLiteral("NASC_PACIENTES"))->Value().toDate();
    // Formatted once for both the patient block and the health card block; a missing date becomes
    // an empty text.
    const QString nasc = nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    poe(QStringLiteral("qrlNome"), v("NOME_PACIENTES"));
    poe(QStringLiteral("qrlMae"), v("NMAE_PACIENTES"));
    poe(QStringLiteral("qrlNascimento"), nasc);
    // Trimmed and upper-cased first, so "f " counts as F. A value other than F or M writes neither
    // the X nor the word, and those cells keep the blank from the clearing loop.
    const QString sexo = v("SEXO_PACIENTES").trimmed().toUpper();
    if (sexo == QLatin1String("F")) {
        poe(QStringLiteral("qrlSexoF"), QStringLiteral("X"));
        poe(QStringLiteral("qrlCnsSexo"), QStringLiteral("FEMININO"));
    } else if (sexo == QLatin1String("M")) {
        poe(QStringLiteral("qrlSexoM"), QStringLiteral("X"));
        poe(QStringLiteral("qrlCnsSexo"), QStringLiteral("MASCULINO"));
    }
    poe(QStringLiteral("qrlRua"), v("NOME_RUAS"));
    poe(QStringLiteral("qrlNumero"), v("NUME_PACIENTES"));
    poe(QStringLiteral("qrlComplemento"), v("COMP_PACIENTES"));
    poe(QStringLiteral("qrlBairro"), v("NOME_BAIRROS"));
    poe(QStringLiteral("qrlCidade"), v("NOME_CIDADES"));
    poe(QStringLiteral("qrlTelefone"), v("FONE_PACIENTES"));
    poe(QStringLiteral("qrlCnsNome"), v("NOME_PACIENTES"));
    poe(QStringLiteral("qrlCns"), v("NSUS"));
    poe(QStringLiteral("qrlCnsNascimento"), nasc);
    poe(QStringLiteral("qrlCnsCidade"), v("NOME_CIDADES"));
    poe(QStringLiteral("qrlCnsUF"), v("UF"));
    poe(QStringLiteral("qrlCnsCodigo"), v("CODI_PACIENTES"));
}
