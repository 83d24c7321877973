/*
 * Builds the printed sheets of an FAA as fixed report layouts, drawn item by item in each
 * constructor and rendered later over the rows of cdsFicha. The base class sets up the report, its
 * detail band and the main dataset, and Gera runs the hook AntesDoRelatorio and then renders.
 * Items get their content in three ways: straight from a column, from a lambda run while
 * rendering, or from a named label that a caller fills through Rotulo. Callers therefore build the
 * layout, open its datasets and set fields and labels, and only then call Gera or Imprime. Item
 * names and column names are matched as text, so they form a contract with the queries and the
 * callers.
 */
#include "UFichasFAA.h"

#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "fCustomRel.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"

#include <QImage>

REGISTRA_CLASSE(Tfrm_impressao_faa);
REGISTRA_CLASSE(Tfrm_impressao_faa_his);
REGISTRA_CLASSE(Tfrm_impressao_faa_his4);
REGISTRA_CLASSE(Tfrm_impressao_faa2);
REGISTRA_CLASSE(Tfrm_impressao_faa_mod2);
REGISTRA_CLASSE(Tfrm_impressao_faa_odonto);

namespace {

// Receives the result of SexoExtensoRel, which writes into the Text of the object it is given. It
// lets a lambda obtain the wording without a real label on the sheet.
struct TRotuloTexto {
    QString Text;
};

// Literals with accents must go through here, because fromLatin1 would turn each accented UTF-8
// letter into two wrong characters. Plain ASCII names can use either.
QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

// ---------------------------------------------------------------- base

TFichaFAA::TFichaFAA(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(metaObject()->className()));
    hide();
    qrpFicha.Caption = S("Ficha de Atendimento Ambulatorial");
    qrpFicha.Font.Size = 8;
    qrpFicha.Page.setMargins(8);
    cdsFicha = NovoDataSet("cdsFicha");
    // The band belongs to qrpFicha and this pointer only refers to it. 270 is a starting height;
    // most layouts below set their own after adding a page header.
    DetailBand1 = &qrpFicha.Detail(270);
    DetailBand1->ForceNewPage = true;
    DetailBand1->Name = QStringLiteral("DetailBand1");
}

TFichaFAA::~TFichaFAA() = default;

// The layout is passed as owner of the dataset. When dmConexao does not exist yet the dataset is
// still created, only without a connection, so a layout can be constructed before the connection
// module.
TClientDataSet* TFichaFAA::NovoDataSet(const char* nome)
{
    auto* ds = new TClientDataSet(this, QString::fromLatin1(nome));
    if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
    return ds;
}

// A name that matches no item is ignored without any message, so renaming a label in a constructor
// makes the caller's text vanish from the sheet instead of failing.
void TFichaFAA::Rotulo(const QString& nome, const QString& texto)
{
    if (TReportItem* i = qrpFicha.FindItem(nome)) i->Text = texto;
}

QString TFichaFAA::TextoRotulo(const QString& nome) const
{
    const TReportItem* i = qrpFicha.FindItem(nome);
    return i ? i->Text : QString();
}

std::shared_ptr<TReportDocument> TFichaFAA::Gera()
{
    // The hook comes before the row source is made because it may move the cursor of cdsFicha, as
    // CarregaProcedimentos does with First. It also has to fill what the lambdas read during
    // Render.
    AntesDoRelatorio();
    TDataSetReportSource linhas(*cdsFicha);
    return qrpFicha.Render(linhas);
}

void TFichaFAA::Imprime(bool visualiza)
{
    auto documento = Gera();
    if (visualiza) TReportOutput::PreviewModal(documento);
    else TReportOutput::PrintDefault(documento);
}

void TFichaFAA::CarregaProcedimentos(const QString& campo)
{
    // The list is emptied before the check, so a layout used again with a closed or empty dataset
    // does not print the procedures of the previous FAA.
    Procedimentos.clear();
    if (!cdsFicha->Active() || cdsFicha->IsEmpty()) return;
    cdsFicha->First();
    // Only the first row's key is read. If cdsFicha holds several rows, every sheet of that print
    // shows the procedures of the first one.
    const QVariant faa = cdsFicha->FieldByName(campo)->Value();
    for (const auto& l : dmConexao->SQLConexao.select(
             QStringLiteral("select codcbo, codproced from atprocednovo where codat = ? order by codigo"), {faa}))
        Procedimentos.push_back({l[0].toString(), l[1].toString()});
}

// A column the query does not have gives an empty text, so one layout can serve queries with
// different column lists.
QString TFichaFAA::Texto(const TReportRow& r, const char* campo)
{
    const QString c = QString::fromLatin1(campo);
    return r.has(c) ? r.str(c) : QString();
}

// The age is counted up to the date given by DataSessao. A missing column and a null birth date
// both print blank.
QString TFichaFAA::Idade(const TReportRow& r)
{
    if (!r.has(QStringLiteral("NASC_PACIENTES")) || r.isNull(QStringLiteral("NASC_PACIENTES"))) return {};
    return TFuncaoGeral::IdadeExtenso(r.date(QStringLiteral("NASC_PACIENTES")), TFuncaoGeral::DataSessao());
}

QString TFichaFAA::Sexo(const TReportRow& r)
{
    TRotuloTexto t;
    TFuncaoLocal::SexoExtensoRel(Texto(r, "SEXO_PACIENTES"), &t);
    return t.Text;
}

QString TFichaFAA::MotivoMemo(const TReportRow& r)
{
    const QString m = Texto(r, "MOT");
    // Only this exact text is blanked; any other wording of the reason prints as stored.
    return m == QStringLiteral("Motivo não preenchido") ? QString() : m;
}

// With brancos 3, street "Rua A" and number "12" the result is "   Rua A, 12". Each phone is added
// with its caption only when it has content, so an empty one leaves no dangling "Fone.:" behind.
QString TFichaFAA::EnderecoPaciente(const TReportRow& r, int brancos, bool fones)
{
    QString t = QString(brancos, QLatin1Char(' ')) + Texto(r, "NOME_RUAS") + QStringLiteral(", ")
                + Texto(r, "NUME_PACIENTES");
    if (fones) {
        if (!Texto(r, "FONE_PACIENTES").isEmpty()) t += QStringLiteral("   Fone.: ") + Texto(r, "FONE_PACIENTES");
        if (!Texto(r, "FONE2").isEmpty()) t += QStringLiteral("   Celular.: ") + Texto(r, "FONE2");
    }
    return t;
}

// Returns the title label, not the rectangle, so that a caller can go on changing the title. The
// title is inset by 1 on both sides, hence the width w - 2.
TReportItem& TFichaFAA::Caixa(TReportBand& b, qreal x, qreal y, qreal w, qreal h, const QString& titulo)
{
    b.AddRect(x, y, w, h);
    return b.AddLabel(x + 1, y + 0.5, w - 2, 3.5, titulo).size(6.5).bold();
}

// Each row holds an empty box and a filled one at the same place, and the choice between them is
// made while rendering, since Procedimentos is loaded after the layout is built. With linhas 13,
// preenche 12 and 3 procedures, rows 1 to 3 print filled and 4 to 13 empty. With 15 procedures,
// rows 1 to 12 are filled, row 13 stays empty and the last three procedures are not printed.
void TFichaFAA::Boxes(TReportBand& b, qreal x, qreal y, int linhas, int preenche, qreal fonteVazia, qreal fonteCheia)
{
    const QString vazioCbo = QStringLiteral("|_|_|_|_|_|_|");
    const QString vazioProc = QStringLiteral("|_|_|_|_|_|_|_|_|_|_|");
    for (int i = 0; i < linhas; ++i) {
        const qreal yy = y + i * 5.2;
        // i and preenche are captured by value because the lambda runs long after this loop has
        // ended; this gives access to the list as it stands at print time.
        const auto cheio = [this, i, preenche](const TReportRow&) {
            return i < preenche && i < Procedimentos.size();
        };
        // Written as the exact opposite of cheio so that one and only one of the two overlapping
        // texts prints in each place.
        const auto vazio = [cheio](const TReportRow& r) { return !cheio(r); };
        b.AddLabel(x, yy, 30, 5, vazioCbo).named(QStringLiteral("qrlCBO%1").arg(i + 1)).size(fonteVazia).printIf(vazio);
        b.AddLabel(x + 42, yy, 50, 5, vazioProc).named(QStringLiteral("qrlProc%1").arg(i + 1)).size(fonteVazia).printIf(vazio);
        // Procedimentos[i] is a valid index only while cheio holds, so this calculation and the
        // one below must keep their printIf.
        b.AddCalc(x, yy, 30, 5, [this, i](const TReportRow&) { return Procedimentos[i].Cbo; })
            .size(fonteCheia).printIf(cheio);
        b.AddCalc(x + 42, yy, 50, 5, [this, i](const TReportRow&) { return Procedimentos[i].Procedimento; })
            .size(fonteCheia).printIf(cheio);
    }
}

void TFichaFAA::Brasao(TReportBand& b, qreal x, qreal y, bool dizer)
{
    // figura and nome are references kept while more items are added to the band, so the band has
    // to keep its items at fixed addresses.
    TReportItem& figura = b.AddPicture(x, y, 16, 16, QImage()).named(QStringLiteral("QRDBImage1"));
    figura.Fit = TPictureFit::KeepAspect;
    TReportItem& nome = b.AddLabel(x + 18, y, 120, 5, QString()).named(QStringLiteral("QRDBText1")).bold().size(10);
    // Without dizer no motto label is created and PreencheCabecalho receives a null pointer in its
    // place.
    TReportItem* motto = dizer ? &b.AddLabel(x + 18, y + 5.5, 120, 4, QString()).named(QStringLiteral("QRDBText2")) : nullptr;
    // Filled from the session's coat of arms now.
    TfrmCustomRel::PreencheCabecalho(&figura, &nome, motto);
}

// ---------------------------------------------------------------- simple sheets

// tipo: 0 model 0, 5 model 5, 4 the agenda's his4, 2 the agenda's faa2.
void MontaFichaSimples(TFichaFAA& f, int tipo)
{
    // The kinds share one set of coordinates and differ in where some values come from: kind 0
    // takes sex, age and birth date from the public fields of the layout, the others work from the
    // row. Callers add their own history below, from about y 167, so anything added here must stay
    // above that.
    TReport& r = f.qrpFicha;
    TReportBand& ph = r.PageHeader(22);
    TFichaFAA::Brasao(ph, 0, 0, true);
    ph.AddLabel(18, 11, 120, 6, S("FICHA DE ATENDIMENTO AMBULATORIAL")).bold().size(12);
    if (tipo == 0) {
        ph.AddLabel(150, 0, 40, 4, QStringLiteral("[DATE]")).right();
        ph.AddLabel(150, 5, 40, 4, S("Página [PAGE]")).right();
    }
    TReportBand& d = *f.DetailBand1;
    d.Height = 250;
    auto rot = [&](qreal x, qreal y, const char* t) -> TReportItem& { return d.AddLabel(x, y, 0, 4.5, S(t)).bold(); };
    auto campo = [&](qreal x, qreal y, qreal w, const char* c) -> TReportItem& {
        return d.AddField(x, y, w, 4.5, QString::fromLatin1(c));
    };
    d.AddRect(0, 0, 194, 62);
    rot(2, 2, "Unidade:");
    campo(20, 2, 12, "UNID");
    campo(33, 2, 80, "NFAN");
    rot(120, 2, "Bairro:");
    campo(135, 2, 58, "NOME_BAIRROS");
    rot(2, 8, "Data:");
    campo(20, 8, 25, "DATA").format(TReportFormat::Date());
    if (tipo == 4 || tipo == 2) {
        rot(50, 8, "Hora:");
        // Puts the colon after the first two characters: "0830" prints as "08:30". A text shorter
        // than four characters, such as "830", prints unchanged, and a query without HORA prints
        // blank.
        d.AddCalc(62, 8, 15, 4.5, [](const TReportRow& r) {
            const QString h = r.has(QStringLiteral("HORA")) ? r.str(QStringLiteral("HORA")) : QString();
            return h.size() >= 4 ? h.left(2) + QStringLiteral(":") + h.mid(2) : h;
        });
    }
    rot(80, 8, "Logradouro:");
    campo(102, 8, 91, "NOME_RUAS");
    rot(2, 14, "Paciente:");
    campo(20, 14, 15, "PAC");
    campo(36, 14, 100, "NOME_PACIENTES");
    rot(140, 14, "Número:");
    campo(157, 14, 36, "NUME_PACIENTES");
    rot(2, 20, "Ficha de Atendimento:");
    // Kinds 0 and 5 leave the number to a label found by name, while the agenda's kinds read it
    // from the COD column of each row.
    if (tipo == 0 || tipo == 5) d.AddLabel(40, 20, 40, 4.5, QString()).named(QStringLiteral("qrlNroAtend"));
    else campo(40, 20, 40, "COD");
    rot(90, 20, "Município:");
    campo(110, 20, 83, "NOME_CIDADES");
    rot(2, 26, "Sexo:");
    if (tipo == 0)
        d.AddCalc(15, 26, 30, 4.5, [&f](const TReportRow&) {
            // SexoCod is read through the reference to the layout while rendering, so it may be
            // set after the constructor has run.
            TRotuloTexto t;
            TFuncaoLocal::SexoExtensoRel(f.SexoCod, &t);
            return t.Text;
        });
    else d.AddCalc(15, 26, 30, 4.5, [](const TReportRow& r) { return TFichaFAA::Sexo(r); });
    rot(50, 26, "Idade:");
    // Three forms of age: kind 0 prints the ready text in IdadeTexto, kind 2 the bare number from
    // TFuncaoGeral::Idade, and kinds 4 and 5 the wording from IdadeExtenso.
    if (tipo == 0) d.AddCalc(63, 26, 60, 4.5, [&f](const TReportRow&) { return f.IdadeTexto; });
    else if (tipo == 2)
        d.AddCalc(63, 26, 60, 4.5, [](const TReportRow& r) {
            return r.isNull(QStringLiteral("NASC_PACIENTES"))
                       ? QString()
                       : QString::number(TFuncaoGeral::Idade(r.date(QStringLiteral("NASC_PACIENTES"))));
        });
    else d.AddCalc(63, 26, 60, 4.5, [](const TReportRow& r) { return TFichaFAA::Idade(r); });
    if (tipo == 0) {
        rot(125, 26, "Nascimento:");
        d.AddCalc(147, 26, 30, 4.5, [&f](const TReportRow&) { return f.NascimentoTexto; });
    }
    rot(2, 32, "Motivo:");
    // The memo starts at y 32 and is 9 high, so it ends at 41, just above the blood pressure line
    // at 42.
    campo(20, 32, 173, "MOT").memo(false).H = 9;
    rot(2, 42, "Pressão:");
    campo(20, 42, 10, "PRESSAO1").right();
    d.AddLabel(31, 42, 4, 4.5, QStringLiteral("X"));
    campo(35, 42, 10, "PRESSAO2");
    rot(50, 42, "Peso:");
    campo(62, 42, 15, "PESO");
    rot(80, 42, "Temperatura:");
    campo(102, 42, 12, "TEMP");
    if (tipo == 0) {
        rot(118, 42, "Altura:");
        campo(132, 42, 12, "ALTURA");
    }
    rot(2, 48, "Profissional:");
    d.AddLabel(25, 48, 90, 4.5, QString()).named(QStringLiteral("profi"));
    rot(120, 48, "Atividade:");
    d.AddLabel(140, 48, 53, 4.5, QString()).named(QStringLiteral("ativi"));
    rot(2, 54, "HGT:");
    // Kind 5 keeps the HGT caption but prints no value beside it.
    if (tipo != 5) campo(15, 54, 15, "HGT");
    rot(40, 54, "RBU:");
    if (tipo == 0) {
        rot(90, 54, "Fone 1:");
        campo(105, 54, 35, "FONE_PACIENTES");
        rot(142, 54, "Fone 2:");
        campo(157, 54, 36, "FONE2");
    }
    d.AddRect(0, 64, 194, 60);
    rot(2, 66, "Código Proced. SUS");
    if (tipo == 0) {
        // Ten fixed lines, from y 71 to 116, inside the rectangle that ends at 124. Lines past the
        // end of the list print three blanks, and an eleventh procedure would not appear. Only the
        // procedure code is shown here, not the CBO.
        for (int i = 0; i < 10; ++i) {
            TReportItem& p = d.AddCalc(2, 71 + i * 5, 30, 4.5, [&f, i](const TReportRow&) {
                return i < f.Procedimentos.size() ? f.Procedimentos[i].Procedimento : QStringLiteral("   ");
            });
            p.Name = QStringLiteral("qrlProc%1").arg(i + 1);
        }
    }
    rot(40, 66, "Dados exame clínico / Tratamento / Descrição procedimentos");
    d.AddRect(0, 126, 194, 14);
    rot(2, 127, "Diagnóstico / CID:");
    d.AddRect(0, 142, 194, 16);
    rot(2, 153, "Ass. Paciente ou Responsável");
    rot(70, 153, "Ass. Responsável Pré-Consulta");
    rot(140, 153, "Ass. e Carimbo do Profissional");
    rot(2, 160, "Prontuário:");
    d.AddLabel(150, 160, 43, 4.5, QStringLiteral("[TIME]")).right();
}

// Remembers the last patient and limit because the report asks for this list cell by cell: nine
// lines of three columns make 27 calls per sheet but a single query. Only one patient is kept, so
// moving to another row's patient reads again.
QVector<QStringList> TFichaFAA::Dispensacoes(const QString& paciente, int n)
{
    // m_nDisp starts at 0, so the first call with a positive n goes to the database even when
    // paciente is empty and equals the initial m_pacienteDisp.
    if (paciente == m_pacienteDisp && n == m_nDisp) return m_dispensacoes;
    m_pacienteDisp = paciente;
    m_nDisp = n;
    m_dispensacoes.clear();
    // The row limit is written into the text and the patient is bound as a number. The left join
    // keeps medicines that have no unit of measure, and d.cod orders distributions made on the
    // same date.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select first %1 d.data, d2.qtd, u.sigla, m.nomeabr from distrib d "
                       "inner join distrib2 d2 on d2.coddistr = d.cod inner join medic m on m.cod = d2.codmed "
                       "left join unidadesdemedida u on u.codi_unidades = m.umed "
                       "where d.codpa = ? order by d.data desc, d.cod desc")
            .arg(n),
        {paciente.toLongLong()});
    // The positions in each inner list are fixed: 0 date, 1 quantity, 2 unit, 3 short name.
    // Callers pick columns by these numbers.
    for (const auto& l : linhas)
        m_dispensacoes.push_back({l[0].toDate().toString(QStringLiteral("dd/MM/yyyy")), TReportFormat::autoText(l[1]),
                                  l[2].toString(), l[3].toString()});
    return m_dispensacoes;
}

// ---------------------------------------------------------------- model 0

Tfrm_impressao_faa::Tfrm_impressao_faa(QWidget* parent) : TFichaFAA(parent)
{
    qrpFicha.Caption = S("Visualização de Impressão");
    MontaFichaSimples(*this, 0);
    cdsHistorico = NovoDataSet("cdsHistorico");
    // The history is part of the sheet, under the record box: the patient's
    // four newest attendances with a consultation, one line each.
    TReportBand& d = *DetailBand1;
    const auto rot = [&d](qreal x, qreal y, const char* t) { d.AddLabel(x, y, 0, 4.5, S(t)).bold(); };
    rot(2, 167, "Histórico:");
    rot(2, 172, "Data");
    rot(26, 172, "Num. FAA");
    rot(48, 172, "Motivo");
    rot(100, 172, "Pressão");
    rot(124, 172, "Prontuário");
    // Gives the value of one history line by row number, independent of the row being printed. A
    // closed dataset, a line beyond the last record and an absent column all return an invalid
    // QVariant, which prints as blank. The lambdas below hold copies of valor, since this local is
    // gone by the time they run.
    const auto valor = [this](int linha, const char* campo) -> QVariant {
        if (!cdsHistorico->Active() || linha >= cdsHistorico->RecordCount()) return {};
        const TField* f = cdsHistorico->FindField(QLatin1String(campo));
        return f ? cdsHistorico->RowValue(linha, f->Index()) : QVariant();
    };
    // The step of 18 leaves room for memos 17 high: the first line covers 178 to 195 and the next
    // starts at 196. The fourth starts at 232 and ends at 249, just inside the band height of 250,
    // so a fifth line would not fit.
    for (int i = 0; i < 4; ++i) {
        const qreal y = 178 + i * 18;
        d.AddCalc(2, y, 22, 4.5, [valor, i](const TReportRow&) {
            const QVariant v = valor(i, "DATA");
            return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        });
        d.AddCalc(26, y, 20, 4.5, [valor, i](const TReportRow&) { return valor(i, "COD").toString(); });
        d.AddCalc(48, y, 50, 17, [valor, i](const TReportRow&) { return valor(i, "MOT").toString(); }).memo(false);
        // Blank only when both readings are empty. With 12 and 8 it prints "12X8"; with the first
        // alone, "12X".
        d.AddCalc(100, y, 22, 4.5, [valor, i](const TReportRow&) {
            const QString p1 = TReportFormat::autoText(valor(i, "PRESSAO1")), p2 = TReportFormat::autoText(valor(i, "PRESSAO2"));
            return p1.isEmpty() && p2.isEmpty() ? QString() : p1 + QStringLiteral("X") + p2;
        });
        d.AddCalc(124, y, 70, 17, [valor, i](const TReportRow&) { return valor(i, "PRONT").toString(); }).memo(false);
    }
}

void Tfrm_impressao_faa::AntesDoRelatorio()
{
    // The ten procedure lines read Procedimentos while rendering, so it has to be filled here
    // first. COD is the column of cdsFicha that holds the key of the attendance.
    CarregaProcedimentos(QStringLiteral("COD"));
}

// ---------------------------------------------------------------- model 5 and the agenda's his4

Tfrm_impressao_faa_his::Tfrm_impressao_faa_his(QWidget* parent) : Tfrm_impressao_faa_his(false, parent) {}

// Shared by two sheets: agenda false builds kind 5, and true builds kind 4 with the last
// consultation filled in.
Tfrm_impressao_faa_his::Tfrm_impressao_faa_his(bool agenda, QWidget* parent) : TFichaFAA(parent), m_agenda(agenda)
{
    qrpFicha.Caption = S("Visualização de Impressão");
    MontaFichaSimples(*this, agenda ? 4 : 5);
    TReportBand& d = *DetailBand1;
    d.AddLabel(2, 168, 0, 4.5, S("Histórico Médicamentos")).bold();
    for (int i = 0; i < 9; ++i) {
        // Texts come from the cached list of Dispensacoes, in the printed order quantity, name,
        // date. The 9 passed here has to agree with the loop limit: a smaller one leaves lines
        // blank and a larger one reads rows that are not printed.
        const auto linha = [this, i](const TReportRow& r, int coluna) {
            const auto lista = Dispensacoes(Texto(r, "PAC"), 9);
            return i < lista.size() ? lista[i][coluna] : QString();
        };
        d.AddCalc(2, 173 + i * 5, 20, 4.5, [linha](const TReportRow& r) { return linha(r, 1); });
        d.AddCalc(25, 173 + i * 5, 110, 4.5, [linha](const TReportRow& r) { return linha(r, 3); });
        d.AddCalc(140, 173 + i * 5, 25, 4.5, [linha](const TReportRow& r) { return linha(r, 0); });
    }
    d.AddLabel(2, 220, 0, 4.5, S("Última consulta:")).bold();
    d.AddLabel(2, 226, 0, 4.5, S("Prontuário:")).bold();
    // From here on the content is for the agenda only; on model 5 the two captions above stand
    // without values.
    if (!m_agenda) return;
    // The agenda's sheet: the patient's last consultation of an attendance "c".
    const auto ultima = [](const TReportRow& r, int coluna) -> QString {
        // Runs separately for the date cell and for the text cell, so the ordering must lead both
        // to the same attendance; a.cod decides between attendances of the same date. The inner
        // join leaves out attendances with no consultation.
        const auto l = dmConexao->SQLConexao.select(
            QStringLiteral("select first 1 a.data, c.pront from atendnovo a inner join consultanovo c on c.codrep = a.cod "
                           "where a.pac = ? and a.sit = 'c' order by a.data desc, a.cod desc"),
            {r.integer(QStringLiteral("PAC"))});
        if (l.isEmpty()) return {};
        return coluna == 0 ? l[0][0].toDate().toString(QStringLiteral("dd/MM/yyyy")) : l[0][1].toString();
    };
    d.AddCalc(32, 220, 30, 4.5, [ultima](const TReportRow& r) { return ultima(r, 0); });
    d.AddCalc(25, 226, 168, 20, [ultima](const TReportRow& r) { return ultima(r, 1); }).memo(false);
}

// Nothing to load: MontaFichaSimples draws procedure lines for kind 0 alone.
void Tfrm_impressao_faa_his::AntesDoRelatorio() {}

Tfrm_impressao_faa_his4::Tfrm_impressao_faa_his4(QWidget* parent) : Tfrm_impressao_faa_his(true, parent) {}

// ---------------------------------------------------------------- the agenda's faa2

Tfrm_impressao_faa2::Tfrm_impressao_faa2(QWidget* parent) : TFichaFAA(parent)
{
    MontaFichaSimples(*this, 2);
    TReportBand& d = *DetailBand1;
    d.AddLabel(2, 168, 0, 4.5, S("Histórico:")).bold();
    d.AddLabel(2, 173, 0, 4.5, S("Data")).bold();
    d.AddLabel(30, 173, 0, 4.5, S("Prontuário")).bold();
    for (int i = 0; i < 5; ++i) {
        const auto linha = [i](const TReportRow& r, int coluna) -> QString {
            // Each cell runs the query and picks its own line i, which makes ten runs per sheet
            // for five lines of two columns. The "first 5" has to follow the loop limit if the
            // number of lines changes.
            const auto l = dmConexao->SQLConexao.select(
                QStringLiteral("select first 5 a.data, c.pront from consultanovo c inner join atendnovo a on a.cod = c.codrep "
                               "where a.pac = ? order by a.data desc, c.cod desc"),
                {r.integer(QStringLiteral("PAC"))});
            if (i >= l.size()) return {};
            return coluna == 0 ? l[i][0].toDate().toString(QStringLiteral("dd/MM/yyyy")) : l[i][1].toString();
        };
        d.AddCalc(2, 178 + i * 5, 25, 4.5, [linha](const TReportRow& r) { return linha(r, 0); });
        d.AddCalc(30, 178 + i * 5, 163, 4.5, [linha](const TReportRow& r) { return linha(r, 1); });
    }
    d.AddLabel(2, 206, 0, 4.5, S("Observação:")).bold();
    d.AddField(25, 206, 168, 12, QStringLiteral("OBSE_PACIENTES")).memo(false);
}

// ---------------------------------------------------------------- model 6

Tfrm_impressao_faa_mod2::Tfrm_impressao_faa_mod2(QWidget* parent) : TFichaFAA(parent)
{
    TReportBand& ph = qrpFicha.PageHeader(24);
    ph.AddLabel(0, 0, 194, 7, S("Serviço de Emergência")).bold().size(14).center();
    ph.AddLabel(0, 8, 0, 4.5, S("Data:")).bold();
    // The attendance date, set by the print from the sheet's row: the page
    // header of the first page is drawn before the first row is read.
    ph.AddLabel(12, 8, 25, 4.5, QString()).named(QStringLiteral("qrlData"));
    ph.AddLabel(45, 8, 0, 4.5, S("Hora:")).bold();
    // The hour comes from the [TIME] placeholder of the report, not from a column of the
    // attendance.
    ph.AddLabel(57, 8, 20, 4.5, QStringLiteral("[TIME]"));
    ph.AddLabel(85, 8, 0, 4.5, S("Médico Plantonista:")).bold();
    ph.AddLabel(120, 8, 74, 4.5, QString()).named(QStringLiteral("qrlMedico"));
    ph.AddLabel(0, 15, 194, 5, QString()).named(QStringLiteral("qrlCabecalho")).center().bold();
    TReportBand& d = *DetailBand1;
    // The lowest item, the signature caption, ends at 252.5, so little room is left before the
    // band's end.
    d.Height = 255;
    const auto rot = [&d](qreal x, qreal y, const char* t) -> TReportItem& { return d.AddLabel(x, y, 0, 4.5, S(t)).bold(); };
    d.AddRect(0, 0, 194, 34);
    rot(2, 1, "IDENTIFICAÇÃO DO PACIENTE");
    rot(2, 7, "Paciente:");
    d.AddField(22, 7, 120, 4.5, QStringLiteral("NOME_PACIENTES"));
    rot(145, 7, "Idade:");
    // Age and sex are labels filled by name before the print, unlike the fields around them. A
    // label has one text for the whole print, so it does not change from row to row.
    d.AddLabel(158, 7, 35, 4.5, QString()).named(QStringLiteral("qrlIdade"));
    rot(2, 13, "Sexo:");
    d.AddLabel(15, 13, 50, 4.5, QString()).named(QStringLiteral("qrlSexo"));
    rot(70, 13, "Nascimento:");
    d.AddField(92, 13, 25, 4.5, QStringLiteral("NASC_PACIENTES")).format(TReportFormat::Date());
    rot(2, 19, "Endereço:");
    d.AddField(22, 19, 170, 4.5, QStringLiteral("ENDERECO"));
    rot(2, 25, "Município:");
    d.AddField(22, 25, 80, 4.5, QStringLiteral("NOME_CIDADES"));
    rot(110, 25, "Cartão SUS:");
    d.AddField(132, 25, 60, 4.5, QStringLiteral("NSUS"));
    rot(2, 37, "Queixa do Paciente:");
    d.AddField(2, 42, 190, 12, QStringLiteral("MOT")).memo(false);
    d.AddRect(0, 56, 194, 40);
    rot(2, 57, "TRIAGEM");
    rot(2, 63, "Sinais Vitais: PA:");
    // The separator and the unit are added whatever the row holds: 12 and 8 print "12x8mmhg", and
    // empty readings print "xmmhg".
    d.AddCalc(35, 63, 30, 4.5, [](const TReportRow& r) {
        return Texto(r, "PRESSAO1") + QStringLiteral("x") + Texto(r, "PRESSAO2") + QStringLiteral("mmhg");
    });
    rot(68, 63, "Tax:");
    d.AddField(78, 63, 15, 4.5, QStringLiteral("TEMP")).suffix(S("ºC"));
    rot(96, 63, "HGT:");
    d.AddField(106, 63, 15, 4.5, QStringLiteral("HGT"));
    rot(124, 63, "SpO2");
    rot(145, 63, "Peso:");
    d.AddField(157, 63, 20, 4.5, QStringLiteral("PESO")).suffix(QStringLiteral("Kg"));
    rot(2, 69, "FC:");
    d.AddLabel(10, 69, 20, 4.5, QStringLiteral("bpm"));
    rot(40, 69, "FR:");
    d.AddLabel(48, 69, 20, 4.5, QStringLiteral("rpm"));
    rot(2, 75, "Outras Informações:  Diabético");
    d.AddLabel(60, 75, 40, 4.5, S("(     ) Sim  (     ) Não"));
    rot(105, 75, "Hipertenso");
    d.AddLabel(128, 75, 40, 4.5, S("(     ) Sim  (     ) Não"));
    rot(2, 81, "Alergia Medicamento:");
    // The default text offers both answers to be marked by hand; the name allows a caller to
    // replace it, and qrlAlergias below takes the list itself.
    d.AddLabel(45, 81, 50, 4.5, S("(     ) Sim  (     ) Não")).named(QStringLiteral("qrlAlergia"));
    rot(100, 81, "Qual(ais)?");
    d.AddLabel(120, 81, 72, 14, QString()).named(QStringLiteral("qrlAlergias")).memo(false);
    rot(2, 99, "RELATÓRIO DE ENFERMAGEM");
    d.AddRect(0, 104, 194, 30);
    rot(2, 137, "ATENDIMENTO MÉDICO");
    d.AddRect(0, 142, 194, 30);
    rot(2, 175, "PRESCRIÇÃO MÉDICA");
    d.AddRect(0, 180, 194, 30);
    rot(2, 213, "Hipótese Diagnóstica:");
    rot(2, 219, "Conduta:");
    rot(2, 225, "Obs:");
    rot(2, 231, "Destino:");
    d.AddLabel(20, 231, 0, 4.5, S("(     ) Domicílio"));
    d.AddLabel(52, 231, 0, 4.5, S("(     ) Observação"));
    d.AddLabel(86, 231, 0, 4.5, S("(     ) Internação"));
    d.AddLabel(120, 231, 0, 4.5, S("(     ) Transferência"));
    rot(160, 231, "Alta Médica");
    d.AddLine(110, 247, 194, 247);
    d.AddLabel(110, 248, 84, 4.5, S("Assinatura do Paciente ou Responsável")).center();
}

// ---------------------------------------------------------------- odontology

Tfrm_impressao_faa_odonto::Tfrm_impressao_faa_odonto(QWidget* parent) : TFichaFAA(parent)
{
    TReportBand& ph = qrpFicha.PageHeader(24);
    Brasao(ph, 0, 0, true);
    ph.AddLabel(18, 12, 150, 6, S("FICHA DE ATENDIMENTO ODONTOLÓGICO")).bold().size(12);
    TReportBand& d = *DetailBand1;
    d.Height = 255;
    const auto rot = [&d](qreal x, qreal y, const char* t) -> TReportItem& { return d.AddLabel(x, y, 0, 4.5, S(t)).bold(); };
    // Reads through Texto, so a column absent from the query prints blank. The lambda keeps the
    // bare pointer c until rendering, so only string literals, which live for the whole program,
    // may be passed.
    const auto campo = [&d](qreal x, qreal y, qreal w, const char* c) -> TReportItem& {
        return d.AddCalc(x, y, w, 4.5, [c](const TReportRow& r) { return Texto(r, c); });
    };
    d.AddRect(0, 0, 194, 38);
    rot(2, 2, "Unidade:");
    campo(20, 2, 12, "UNID");
    campo(33, 2, 80, "NFAN");
    rot(120, 2, "Bairro:");
    campo(135, 2, 58, "NOME_BAIRROS");
    rot(2, 8, "Data:");
    d.AddField(15, 8, 25, 4.5, QStringLiteral("DATA")).format(TReportFormat::Date());
    rot(45, 8, "Hora:");
    // Printed as stored, without the colon that MontaFichaSimples inserts.
    campo(57, 8, 15, "HORA");
    rot(80, 8, "Logradouro:");
    campo(102, 8, 91, "NOME_RUAS");
    rot(2, 14, "Paciente:");
    campo(20, 14, 15, "PAC");
    campo(36, 14, 100, "NOME_PACIENTES");
    rot(140, 14, "Número:");
    campo(157, 14, 36, "NUME_PACIENTES");
    rot(2, 20, "Ficha de Atendimento:");
    d.AddLabel(40, 20, 40, 4.5, QString()).named(QStringLiteral("qrlNroAtend"));
    rot(90, 20, "Município:");
    campo(110, 20, 83, "NOME_CIDADES");
    rot(2, 26, "Sexo:");
    d.AddLabel(15, 26, 30, 4.5, QString()).named(QStringLiteral("qrlSexo"));
    rot(50, 26, "Idade:");
    d.AddLabel(63, 26, 60, 4.5, QString()).named(QStringLiteral("qrlIdade"));
    rot(2, 32, "Responsável:");
    campo(27, 32, 150, "MAE");
    rot(2, 42, "Motivo da Consulta:");
    d.AddLabel(40, 42, 0, 4.5, S("(   ) Encam. Escola/Creche   (   ) URG   (   ) T. Inicial   (   ) Manut."));
    // Running position for the rest of the sheet. Each of the six sections takes 21: a caption, a
    // box from y + 5 to y + 19, and a gap of 2. The tooth chart therefore starts at 50 + 6 * 21 =
    // 176, and a section added to the list pushes down everything after it.
    int y = 50;
    for (const char* t : {"Inquérito de Saúde", "Inquérito Odontológico", "Dieta", "Higiene Bucal",
                          "Exame dos Tecidos Moles", "Exame da Oclusão"}) {
        rot(2, y, t);
        d.AddRect(0, y + 5, 194, 14);
        y += 21;
    }
    rot(2, y, "ODONTOGRAMA");
    // Tooth numbers of the adult mouth in two-digit notation, quadrant first and then the position
    // counted from the midline. The first loop of each row counts down and the second up, so that
    // 11 meets 21 in the middle of the upper row and 41 meets 31 in the lower one.
    QStringList sup, inf;
    for (int i = 18; i >= 11; --i) sup << QString::number(i);
    for (int i = 21; i <= 28; ++i) sup << QString::number(i);
    for (int i = 48; i >= 41; --i) inf << QString::number(i);
    for (int i = 31; i <= 38; ++i) inf << QString::number(i);
    d.AddLabel(2, y + 6, 190, 4.5, sup.join(QStringLiteral("  "))).center();
    d.AddLabel(2, y + 14, 190, 4.5, inf.join(QStringLiteral("  "))).center();
    y += 22;
    rot(2, y, "CPOD - ceo");
    d.AddLabel(40, y, 0, 4.5, QStringLiteral("C  P  O  D"));
    d.AddLabel(100, y, 0, 4.5, QStringLiteral("c  e  o"));
    rot(2, y + 8, "Sugestão de preenchimento");
    d.AddLabel(2, y + 13, 0, 4.5, S("Caneta Vermelha: necessidades encontradas"));
    d.AddLabel(2, y + 18, 0, 4.5, S("Caneat Azul: necessidades atendidas"));
}

// ---------------------------------------------------------------- IPE agreement

TfrmFAA_IPE::TfrmFAA_IPE(QWidget* parent) : TFichaFAA(parent)
{
    cdsMedicamentos = NovoDataSet("cdsMedicamentos");
    cdsMateriais = NovoDataSet("cdsMateriais");
    TReportBand& t = qrpFicha.PageHeader(22);
    t.AddRect(0, 0, 20, 18);
    t.AddLabel(24, 0, 160, 6, S("INSTITUTO DE PREVIDÊNCIA DO ESTADO")).bold().size(11);
    t.AddLabel(24, 7, 160, 5, S("Pronto Atendimento")).bold();
    t.AddLabel(24, 13, 160, 5, S("Serviço de Emergência do Ipê")).bold();
    TReportBand& d = *DetailBand1;
    d.Height = 120;
    // Turns off the page break set by the base constructor. The band is only 120 high here, which
    // leaves room for the lists of medicines and materials below the sheet.
    d.ForceNewPage = false;
    const auto rot = [&d](qreal x, qreal y, const char* t) -> TReportItem& { return d.AddLabel(x, y, 0, 4.5, S(t)).bold(); };
    rot(2, 1, "Paciente (Nome Completo)");
    d.AddField(2, 6, 190, 4.5, QStringLiteral("NOME_PACIENTES"));
    rot(2, 13, "Matrícula:");
    d.AddField(22, 13, 50, 4.5, QStringLiteral("MATRICULA"));
    rot(80, 13, "Cód. Honorário:");
    d.AddField(110, 13, 40, 4.5, QStringLiteral("COD_HONORARIO"));
    rot(2, 20, "Data");
    d.AddField(2, 25, 25, 4.5, QStringLiteral("DATA")).format(TReportFormat::Date());
    rot(40, 20, "Hora");
    d.AddField(40, 25, 20, 4.5, QStringLiteral("HORA"));
    rot(2, 32, "Motivo do Atendimento");
    d.AddField(2, 37, 190, 12, QStringLiteral("MOTIVO")).memo(false);
    rot(2, 52, "Tratamento Realizado (Medicamentos/Exames):");
    d.AddRect(0, 57, 194, 18);
    rot(2, 78, "Outros (Nebulizações, Curativos):");
    d.AddRect(0, 83, 194, 14);
    d.AddLine(2, 110, 62, 110);
    d.AddLabel(2, 111, 60, 4.5, S("Assinatura do Funcionário")).center();
    d.AddLine(67, 110, 127, 110);
    d.AddLabel(67, 111, 60, 4.5, S("Assinatura do Médico/CRM")).center();
    d.AddLine(132, 110, 192, 110);
    d.AddLabel(132, 111, 60, 4.5, S("Assinatura do Usuário ou Responsável")).center();
    // Adds one list under the sheet for a dataset. The source is made anew each time the section
    // is printed but ignores the sheet's row, so the dataset must already hold just the items of
    // the FAA being printed. ds is captured as a pointer to a dataset owned by the layout, which
    // outlives this constructor.
    const auto secao = [this](TClientDataSet* ds, const char* titulo) {
        TReportSection& s = qrpFicha.Data().AddSubDetail(
            [ds](const TReportRow&) { return std::make_unique<TDataSetReportSource>(*ds); });
        TReportBand& h = s.Header(10);
        h.AddLabel(0, 0, 190, 4.5, S(titulo)).bold();
        h.AddLabel(0, 5, 25, 4.5, S("CÓD.")).bold();
        h.AddLabel(27, 5, 140, 4.5, S("DESCRIÇÃO")).bold();
        h.AddLabel(170, 5, 22, 4.5, S("QTD.")).bold().right();
        // Both datasets have to supply the columns COD, NOME and QTD, because the two sections
        // share this line.
        TReportBand& l = s.Detail(5);
        l.AddField(0, 0, 25, 4.5, QStringLiteral("COD"));
        l.AddField(27, 0, 140, 4.5, QStringLiteral("NOME"));
        l.AddField(170, 0, 22, 4.5, QStringLiteral("QTD")).right();
    };
    // The order of these calls sets the order of the sections in the report: medicines, then
    // materials.
    secao(cdsMedicamentos, "GASTOS: MEDICAMENTOS");
    secao(cdsMateriais, "GASTOS: MATERIAIS");
}
