// Full patient register: layout, opening, loading a patient and starting a
// new one. The checks, the save and the deletion are in UPacienteGrava.cpp,
// the field handlers in UPacienteCampos.cpp, the child lists in
// UPacienteListas.cpp.
#include "UPaciente.h"
#include "uImprimeCartaoAgendamento.h"
#include "UPacienteComum.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULarguraTexto.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QAbstractItemView>
#include <QEvent>

#include <functional>
#include <limits>
#include <optional>

REGISTRA_CLASSE(TfrmPaciente);

namespace {

// A combo's list read the first time the user reaches it (focus, click,
// key or its list shown), and again after Renova.
class TListaSobDemanda : public QObject {
public:
    // The class has no Q_OBJECT, so a typed findChild could not tell it from other QObjects;
    // NovoPaciente finds the combo's helper by this name and casts it. No other child of the combo
    // may carry the name.
    static inline const QString Nome = QStringLiteral("listaSobDemanda");
    // The combo is the parent, so the helper lives and dies with it. In an editable combo the
    // clicks and keys go to the inner line edit, so that one is watched too; the combo must
    // therefore be editable already when the helper is created. The popup's view is watched for a
    // list that opens without any of those events.
    TListaSobDemanda(QComboBox* combo, std::function<void()> carrega) : QObject(combo), m_carrega(std::move(carrega))
    {
        setObjectName(Nome);
        combo->installEventFilter(this);
        if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
        m_vista = combo->view();
        m_vista->installEventFilter(this);
    }
    // Only marks the list as stale; the load itself waits for the next event that reaches the
    // filter.
    void Renova() { m_lida = false; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool lista = o == m_vista;
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Show:
            // Both sides must agree: on the list's view only Show counts, on the combo or its line
            // edit only focus, mouse and keys. A Show of the combo itself, as when the window
            // opens, compares false with true and loads nothing; a Show of the view compares true
            // with true and loads.
            if (!m_lida && (lista == (e->type() == QEvent::Show))) {
                // Marked as read before the load, because filling the combo can raise events that
                // come back here. A load that fails is therefore not repeated until Renova.
                m_lida = true;
                m_carrega();
            }
            break;
        default:
            break;
        }
        // The event is not consumed, so the combo still reacts to the click or key that caused the
        // load.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_carrega;
    QObject* m_vista = nullptr;
    bool m_lida = false;
};

// The largest patient code within [de, ate], null when there is none. The
// engine serves a max from a descending index only, and the key's index is
// ascending, so a plain max reads every patient: here probes of the key's
// index ("the first code from x on") narrow the range instead.
QVariant maiorCodigoPaciente(DbConnection& conexao, qint64 de, qint64 ate)
{
    // All the probes share one read transaction and one statement, which is bound again for each
    // range.
    auto tr = conexao.startReadTransaction();
    DbStatement primeiro(*tr, QStringLiteral("select first 1 codi_pacientes from pacientes where codi_pacientes "
                                             "between ? and ? order by codi_pacientes"));
    // Runs the statement for one range. The cursor is closed before returning so that the next
    // probe can bind and open it again.
    const auto primeiroDesde = [&](qint64 a, qint64 b) -> std::optional<qint64> {
        primeiro.bindAll({a, b});
        primeiro.open();
        std::optional<qint64> c;
        if (primeiro.fetch()) c = primeiro.value(0).toLongLong();
        primeiro.closeCursor();
        return c;
    };
    std::optional<qint64> c = primeiroDesde(de, ate);
    // With no code in the range the answer is a null QVariant, which ProximoCodigo turns into the
    // first code to use.
    if (!c) return QVariant();
    // A code stands in [lo, ate] at lo; none above hi.
    qint64 lo = *c, hi = ate;
    // Worked case: codes 3, 7 and 12 within 1 to 20. The first probe gives lo 3 with hi 20. The
    // middle is 12 and a code is found there, so lo becomes 12; then 17, 15, 14 and 13 find
    // nothing and bring hi down to 12, where the loop ends. Each round at least halves the range,
    // so even the full 64-bit range takes about 64 probes at most.
    while (lo < hi) {
        // The distance is taken in unsigned arithmetic because hi - lo can exceed qint64 when lo
        // is negative. The + 1 keeps the middle above lo, so a find always moves lo up and a miss
        // brings hi down; without it, lo 12 and hi 13 would probe 12 forever.
        const qint64 meio = lo + qint64((quint64(hi) - quint64(lo)) / 2) + 1;
        if (const auto acima = primeiroDesde(meio, hi)) lo = *acima;
        else hi = meio - 1;
    }
    tr->commit();
    return lo;
}

// A caption and its edit in the next cells of a grid row.
void campo(QGridLayout* g, int linha, int coluna, const QString& texto, QWidget* w, int largura = 1,
           QLabel** rot = nullptr)
{
    // The caption takes column coluna and the widget the next largura columns: with column 0 and
    // width 3 the widget fills columns 1 to 3 and the next caption can start at 4. The caption is
    // created in the widget's own parent, so w must already have one. rot hands the label back
    // where PreparaTela colours it later.
    QLabel* l = rotulo(texto, w, w->parentWidget());
    if (rot) *rot = l;
    g->addWidget(l, linha, coluna);
    g->addWidget(w, linha, coluna + 1, 1, largura);
}

QTableView* grade(QWidget* pai, const char* nome, TClientDataSet* ds, const QStringList& campos,
                  const QStringList& titulos)
{
    auto* g = componente<QTableView>(pai, nome);
    // The table owns the model. campos and titulos are paired by position, so both lists need the
    // same length and order.
    auto* modelo = new TDataSetModel(ds, g);
    modelo->SetColumns(campos, titulos);
    // The selection model connected below comes into being with this call; giving the table
    // another model later would lose the connection.
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    // The current row of the list follows the row clicked.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g,
                     [ds](const QModelIndex& atual) {
                         // Rows count from 0 and records from 1, so row 0 is record 1. The index
                         // is invalid when there is no current row, and a dataset that was closed
                         // or has shrunk can leave a row past its end; both cases are skipped.
                         if (atual.isValid() && ds->Active() && atual.row() < ds->RecordCount())
                             ds->SetRecNo(atual.row() + 1);
                     });
    return g;
}

template <class T>
T* novo(QWidget* pai, const char* nome)
{
    return componente<T>(pai, nome);
}

} // namespace

TfrmPaciente::TfrmPaciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmPaciente"));
    setWindowTitle(QStringLiteral("Cadastro de Pacientes"));
    // The order matters: the grids built in montaTela take the datasets, liga binds the widgets to
    // them, and conecta connects the widgets, so each step needs what the ones before it created.
    criaDataSets();
    montaTela();
    liga();
    conecta();
    // Creation: the screen, then the code of Brazil.
    PreparaTela();
    // Without a country of that name, or when the query fails, CodigoBrasil is left empty and
    // NovoPaciente then sets neither of the two country fields.
    try {
        if (TFuncaoGeral::AbreSQL1(QStringLiteral("select codi_pais from paises where upper(nome_pais) = ?"),
                                   {QStringLiteral("BRASIL")})
            > 0)
            CodigoBrasil = dmGeral->SDS1->Fields().front()->AsString();
    } catch (const DbError&) {
        CodigoBrasil.clear();
    }
}

void TfrmPaciente::criaDataSets()
{
    // Builds a dataset owned by the form. If dmConexao does not exist yet it gets no connection
    // here; FormShow makes up for that with the code list and the three look-up lists.
    auto cria = [this](const char* nome, const QString& sql, int tag = 0) {
        auto* ds = new TClientDataSet(this, QLatin1String(nome));
        ds->setObjectName(QLatin1String(nome));
        ds->CommandText = sql;
        ds->Tag = tag;
        if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
        return ds;
    };
    // Tag 3: the code list and the look-up lists hold nothing to save.
    cdsNavegacao = cria("cdsNavegacao", QStringLiteral("Select codi_pacientes from pacientes order by codi_pacientes"), 3);
    // The codes are read as far as the navigation needs them, not all at the
    // opening (a municipality has hundreds of thousands of patients).
    cdsNavegacao->PacketRecords = 200;
    // Holds a single patient, chosen by the named parameter pCodi. CarregaDados and NovoPaciente
    // set it, with -1 standing for no patient.
    cdsPaciente = cria("cdsPaciente", QStringLiteral("Select * from pacientes p where p.codi_pacientes = :pCodi"));
    cdsPaciente->SetKeyFields({QStringLiteral("CODI_PACIENTES")});
    // From here to cdsPenas come the patient's child lists, each with the patient's code as its
    // one positional parameter, as reabreLista expects. The joined names, such as nome_programa,
    // are there for the grids to show.
    cdsProgramas = cria("cdsProgramas",
                        QStringLiteral("Select pp.codi_paciente, pp.codi_programa, pg.nome_programa, pp.matricula, "
                                       "pp.Usuario_Cod, pp.data, pp.exc from pacientesxprogramas pp inner join "
                                       "programas pg on pg.codi_programa = pp.codi_programa where pp.codi_paciente = ?"));
    // A patient can be in several programmes and a programme has several patients, so only the
    // pair identifies a row.
    cdsProgramas->SetKeyFields({QStringLiteral("CODI_PROGRAMA"), QStringLiteral("CODI_PACIENTE")});
    cdsPacMed = cria("cdsPacMed",
                     QStringLiteral("Select pm.codmed, me.nomeabr, pm.quant, pm.freq, pm.vezesdia, pm.codpa, "
                                    "pm.almox_cod, pm.unid_cod, pm.Usuario_Cod from pacmed pm inner join medic me on "
                                    "me.cod = pm.codmed where pm.codpa = ?"));
    cdsPacMed->SetKeyFields({QStringLiteral("CODPA"), QStringLiteral("CODMED")});
    cdsAlergias = cria("cdsAlergias",
                       QStringLiteral("select al.pac, al.med, md.nomeabr, al.exc from PACXALE al inner join medic md "
                                      "on md.cod = al.med where al.pac = ?"));
    cdsDoencas = cria("cdsDoencas",
                      QStringLiteral("select pd.doenca, de.nome, pd.pac, pd.exc from pacxdoe pd inner join doencas de "
                                     "on de.cod = pd.doenca where pd.pac = ?"));
    cdsConvenios = cria("cdsConvenios",
                        QStringLiteral("SELECT PC.COD, PC.PACIENTE_COD, PC.CONVENIO_COD, PC.MATRICULA, PC.DATA, "
                                       "PC.USUARIO_COD, PC.DTALT, PC.CATEGORIA, CO.NOME AS NOMECONVENIO FROM "
                                       "PACIENTE_CONVENIO PC INNER JOIN CONVENIOS CO ON CO.COD = PC.CONVENIO_COD "
                                       "WHERE PC.PACIENTE_COD = ? ORDER BY CO.NOME"));
    cdsConvenios->SetKeyFields({QStringLiteral("COD")});
    // The group code is read from the link row itself, so that it is written back.
    cdsGrupos = cria("cdsGrupos",
                     QStringLiteral("select pxg.cod_paciente_grupo, pxg.cod_grupo, pg.nome as descr_grupo, "
                                    "pxg.cod_paciente, pxg.usuario_cod from paciente_grupo pxg left join pac_grupo pg "
                                    "on (pxg.cod_grupo = pg.cod) where pxg.cod_paciente = ? ORDER BY pg.nome"));
    cdsGrupos->SetKeyFields({QStringLiteral("COD_PACIENTE_GRUPO")});
    cdsPenas = cria("cdsPenas",
                    QStringLiteral("SELECT PP.* FROM PACIENTES_PENAS PP WHERE PP.PACIENTE_COD = ? ORDER BY "
                                   "PP.DATA_INICIO_PENA"));
    cdsPenas->SetKeyFields({QStringLiteral("ID_PACIENTE_PENA")});
    // PreparaTela reads these columns by position (code, name, short form), so their order in the
    // select must not change on its own.
    cdsEtnia = cria("cdsEtnia",
                    QStringLiteral("select n.cod, n.nome, n.sigla from tab_nome n inner join tab_tipo t on t.cod = "
                                   "n.tab_tipo_cod where upper(t.nome) = 'ETNIA_INDIGENA' order by n.nome"),
                    3);
    // Read by position in PreparaTela as well. The left join keeps a municipality whose state is
    // not registered.
    cdsMunicNasc = cria("cdsMunicNasc",
                        QStringLiteral("select c.codi_cidades, u.sigl_uefe, c.nome_cidades from cidades c left join "
                                       "uefe u on u.codi_uefe = c.codi_uefe order by u.sigl_uefe, c.nome_cidades"),
                        3);
    // Two parameters, in this order: the patient, who is left out of the list, and the family. The
    // age is the days lived divided by 365, so 14600 days give 40.
    cdsFamiliares = cria("cdsFamiliares",
                         QStringLiteral("Select (current_date - pa.nasc_pacientes) / 365 as idade, f2.codpessoa, "
                                        "pa.nome_pacientes from familia2 f2 inner join pacientes pa on "
                                        "pa.codi_pacientes = f2.codpessoa where f2.CodPessoa <> ? and f2.CodFamilia = ?"),
                         3);
    // A move in the patient dataset checks again whether the address is ruled by a domicile.
    cdsPaciente->AfterScroll = [this](TClientDataSet&) { VerificaDomicilio(); };
    // Runs on a move in the code list and does not load the patient: whoever moves the list calls
    // CarregaDados afterwards, as the navigation buttons and the searches do.
    cdsNavegacao->AfterScroll = [this](TClientDataSet&) {
        if (dmConexao) dmConexao->ChaveHistorico = QStringLiteral("PAC-") + dbedtCodigo->text();
        TFuncaoGeral::SomenteNumeros(dbedtPIS);
        TFuncaoGeral::SomenteNumeros(dbedtRG);
        TFuncaoGeral::SomenteNumeros(dbedtTitulo);
    };
}

void TfrmPaciente::montaTela()
{
    // --- header
    dbedtCodigo = novo<QLineEdit>(this, "dbedtCodigo");
    // Eight characters keep a typed code within int, the type in which ProximoCodigo returns new
    // codes.
    dbedtCodigo->setMaxLength(8);
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dbedtNome = novo<QLineEdit>(this, "dbedtNome");
    dbedtNome->setMaxLength(70);
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", QStringLiteral("Ativo"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    btnCartao = botao<QPushButton>(this, "btnCartao", QStringLiteral("Cartão Agendamento"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    pgcPaciente = novo<QTabWidget>(this, "pgcPaciente");

    auto* cab = new QGridLayout;
    cab->addWidget(rotulo(QStringLiteral("Codigo:"), dbedtCodigo, this), 0, 0);
    cab->addWidget(dbedtCodigo, 0, 1);
    cab->addWidget(spbtnPesqCod, 0, 2);
    cab->addWidget(rotulo(QStringLiteral("Nome:"), dbedtNome, this), 0, 3);
    cab->addWidget(dbedtNome, 0, 4);
    cab->addWidget(dbchkAtivo, 0, 5);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnCancelar, btnFechar, btnCartao}) botoes->addWidget(b);

    // Adds a page to pgcPaciente. The order of the calls below fixes the tab indexes that
    // criaPulaAbas and primeiroCampo count on: tsCadastrais is 0 and tsApenado is 9.
    auto aba = [this](const char* nome, const QString& titulo) {
        auto* w = novo<QWidget>(pgcPaciente, nome);
        pgcPaciente->addTab(w, titulo);
        return w;
    };
    tsCadastrais = aba("tsCadastrais", QStringLiteral("Cadastrais"));
    tsDocumentos = aba("tsDocumentos", QStringLiteral("Documentos"));
    tsEndereco = aba("tsEndereco", QStringLiteral("Endereço"));
    tsEnfermidades = aba("tsEnfermidades", QStringLiteral("Enfermidades"));
    tsProgramas = aba("tsProgramas", QStringLiteral("Programas"));
    tsFamilia = aba("tsFamilia", QStringLiteral("Família"));
    tsAssistSocial = aba("tsAssistSocial", QStringLiteral("Assist.Social"));
    tsConvenios = aba("tsConvenios", QStringLiteral("Convênios/Grupos"));
    tsContatos = aba("tsContatos", QStringLiteral("Contatos"));
    tsApenado = aba("tsApenado", QStringLiteral("Apenado"));

    // --- Cadastrais
    {
        QWidget* p = tsCadastrais;
        auto* g = new QGridLayout(p);
        dbedtPai = novo<QLineEdit>(p, "dbedtPai");
        dbedtCodPai = novo<QLineEdit>(p, "dbedtCodPai");
        dbedtMae = novo<QLineEdit>(p, "dbedtMae");
        dbedtCodMae = novo<QLineEdit>(p, "dbedtCodMae");
        // liga attaches the date boxes of this type to their fields. edtIdade has no field:
        // CarregaDados writes the age and NovoPaciente clears it.
        dbedtNasc = novo<TDBDateEdit>(p, "dbedtNasc");
        edtIdade = novo<QLineEdit>(p, "edtIdade");
        edtIdade->setReadOnly(true);
        // The longest age it writes shows whole.
        edtIdade->setMinimumWidth(larguraParaTexto(edtIdade, QStringLiteral("100 anos, 11 meses, 30 dias")));
        imgAniversario = novo<QLabel>(p, "imgAniversario");
        imgAniversario->hide();
        dbcbSexo = novo<QComboBox>(p, "dbcbSexo");
        dbcbSexo->addItem(QStringLiteral("Masculino"), QStringLiteral("M"));
        dbcbSexo->addItem(QStringLiteral("Feminino"), QStringLiteral("F"));
        dbcbTipoSan = novo<QComboBox>(p, "dbcbTipoSan");
        dbcbTipoSan->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("O")});
        dbcbFatRh = novo<QComboBox>(p, "dbcbFatRh");
        dbcbFatRh->addItems({QStringLiteral("+ Positivo"), QStringLiteral("-  Negativo")});
        cbRaca = novo<QComboBox>(p, "cbRaca");
        cbEtnia = novo<QComboBox>(p, "cbEtnia");
        dbedtFilhos = novo<QLineEdit>(p, "dbedtFilhos");
        dbedtNSUS = novo<QLineEdit>(p, "dbedtNSUS");
        dbedtNSUS->setMaxLength(15);
        cbECivil = novo<QComboBox>(p, "cbECivil");
        cbEscolaridade = novo<QComboBox>(p, "cbEscolaridade");
        cbFreqEscola = novo<QComboBox>(p, "cbFreqEscola");
        // CarregaDados selects these two by index, 0 for Sim and 1 for Não, so their order has to
        // stay.
        cbFreqEscola->addItem(QStringLiteral("Sim"), QStringLiteral("S"));
        cbFreqEscola->addItem(QStringLiteral("Não"), QStringLiteral("N"));
        dbedtRenda = novo<QLineEdit>(p, "dbedtRenda");
        dbedtUPS = novo<QLineEdit>(p, "dbedtUPS");
        edtNomeUPS = novo<QLineEdit>(p, "edtNomeUPS");
        edtNomeUPS->setReadOnly(true);
        dbcbProfissao = novo<QComboBox>(p, "dbcbProfissao");
        // Editable, so that a profession missing from the list can be typed. The list itself is
        // loaded later, by the helper that NovoPaciente installs.
        dbcbProfissao->setEditable(true);
        dbedtMatric = novo<QLineEdit>(p, "dbedtMatric");
        dbedtMatric->setMaxLength(20);
        dbedtLocalTrabalho = novo<QLineEdit>(p, "dbedtLocalTrabalho");
        cbMunicNasc = novo<QComboBox>(p, "cbMunicNasc");
        dbedtPeso = novo<QLineEdit>(p, "dbedtPeso");
        dbedtAltura = novo<QLineEdit>(p, "dbedtAltura");
        dbchkDoador = botao<QCheckBox>(p, "dbchkDoador", QStringLiteral("Doador de Sangue"));
        dbedtDtDoador = novo<TDBDateEdit>(p, "dbedtDtDoador");
        dbchkFalecido = botao<QCheckBox>(p, "dbchkFalecido", QStringLiteral("Paciente Falecido"));
        dbedtDtFalecido = novo<TDBDateEdit>(p, "dbedtDtFalecido");
        dbedtObitoLocal = novo<QLineEdit>(p, "dbedtObitoLocal");
        dbedtObitoCausa = novo<QLineEdit>(p, "dbedtObitoCausa");
        // l is the current row, and the last item placed in a row passes l++. Pai goes to row 0;
        // Cód.Pai is still on row 0 but moves l to 1, where Mãe goes. When a field is added at the
        // end of a row, the ++ has to move to it.
        int l = 0;
        campo(g, l, 0, QStringLiteral("Pai:"), dbedtPai, 3);
        campo(g, l++, 4, QStringLiteral("Cód.Pai:"), dbedtCodPai);
        campo(g, l, 0, QStringLiteral("Mãe:"), dbedtMae, 3);
        campo(g, l++, 4, QStringLiteral("Cód.Mãe:"), dbedtCodMae);
        campo(g, l, 0, QStringLiteral("Dt Nasc:"), dbedtNasc);
        campo(g, l, 2, QStringLiteral("Idade:"), edtIdade);
        g->addWidget(imgAniversario, l, 4);
        campo(g, l++, 5, QStringLiteral("Sexo:"), dbcbSexo);
        campo(g, l, 0, QStringLiteral("Tipo Sang.:"), dbcbTipoSan);
        campo(g, l, 2, QStringLiteral("Fator RH:"), dbcbFatRh);
        campo(g, l++, 4, QStringLiteral("Filhos:"), dbedtFilhos);
        campo(g, l, 0, QStringLiteral("Raça/Cor:"), cbRaca);
        campo(g, l++, 2, QStringLiteral("Etnia:"), cbEtnia, 3);
        campo(g, l, 0, QStringLiteral("Cartão SUS:"), dbedtNSUS, 1, &lblNSUS);
        campo(g, l++, 2, QStringLiteral("Situação Familiar:"), cbECivil, 3);
        campo(g, l, 0, QStringLiteral("Escolaridade:"), cbEscolaridade, 3);
        campo(g, l++, 4, QStringLiteral("Freq. Escola:"), cbFreqEscola);
        campo(g, l, 0, QStringLiteral("Renda:"), dbedtRenda);
        campo(g, l, 2, QStringLiteral("UPS:"), dbedtUPS);
        g->addWidget(edtNomeUPS, l++, 4, 1, 2);
        campo(g, l, 0, QStringLiteral("Profissão:"), dbcbProfissao, 3);
        campo(g, l++, 4, QStringLiteral("Prontuário:"), dbedtMatric, 1, &lblMatric);
        campo(g, l, 0, QStringLiteral("Local Trabalho:"), dbedtLocalTrabalho, 3);
        campo(g, l++, 4, QStringLiteral("Munic. Nasc.:"), cbMunicNasc);
        campo(g, l, 0, QStringLiteral("Peso:"), dbedtPeso);
        campo(g, l++, 2, QStringLiteral("Altura:"), dbedtAltura);
        g->addWidget(dbchkDoador, l, 0, 1, 2);
        campo(g, l++, 2, QStringLiteral("Última doação:"), dbedtDtDoador);
        g->addWidget(dbchkFalecido, l, 0, 1, 2);
        campo(g, l++, 2, QStringLiteral("Dt Falecimento:"), dbedtDtFalecido);
        campo(g, l, 0, QStringLiteral("Local Óbito:"), dbedtObitoLocal, 2);
        campo(g, l++, 3, QStringLiteral("Causa Óbito:"), dbedtObitoCausa, 2);
        // l now points past the last row; its stretch takes the spare height and keeps the fields
        // together at the top.
        g->setRowStretch(l, 1);
    }

    // --- Documentos
    {
        QWidget* p = tsDocumentos;
        auto* g = new QGridLayout(p);
        dbedtPIS = novo<QLineEdit>(p, "dbedtPIS");
        dbedtPIS->setMaxLength(11);
        dbedtCPF = novo<QLineEdit>(p, "dbedtCPF");
        dbedtCPF->setMaxLength(11);
        // The fields of the group are children of the box, not of the page, so that campo creates
        // their captions inside it as well.
        auto* gi = novo<QGroupBox>(p, "grpIdentidade");
        gi->setTitle(QStringLiteral("Identidade"));
        grpIdentidade = gi;
        auto* gig = new QGridLayout(gi);
        dbedtRG = novo<QLineEdit>(gi, "dbedtRG");
        dbedtRG->setMaxLength(11);
        dbedtRGComp = novo<QLineEdit>(gi, "dbedtRGComp");
        dbedtRGPais = novo<QLineEdit>(gi, "dbedtRGPais");
        edtNomePais = novo<QLineEdit>(gi, "edtNomePais");
        edtNomePais->setReadOnly(true);
        dbcbRGUF = novo<QComboBox>(gi, "dbcbRGUF");
        dbedtRGData = novo<TDBDateEdit>(gi, "dbedtRGData");
        cbOrgaoRG = novo<QComboBox>(gi, "cbOrgaoRG");
        campo(gig, 0, 0, QStringLiteral("Numero:"), dbedtRG, 1, &lblRGNumero);
        campo(gig, 0, 2, QStringLiteral("Compl.:"), dbedtRGComp);
        campo(gig, 1, 0, QStringLiteral("País:"), dbedtRGPais);
        gig->addWidget(edtNomePais, 1, 2, 1, 2);
        campo(gig, 2, 0, QStringLiteral("UF emissor:"), dbcbRGUF, 1, &lblRGUF);
        campo(gig, 2, 2, QStringLiteral("Dt emissão:"), dbedtRGData, 1, &lblRGData);
        campo(gig, 3, 0, QStringLiteral("Orgão emis:"), cbOrgaoRG, 3, &lblRGOrgao);

        auto* gc = novo<QGroupBox>(p, "grpCertidao");
        gc->setTitle(QStringLiteral("Certidão"));
        grpCertidao = gc;
        auto* gcg = new QGridLayout(gc);
        cbTipoCertidao = novo<QComboBox>(gc, "cbTipoCertidao");
        // Has no entry in the binding table of liga, so a new record does not empty it and
        // NovoPaciente clears it by hand.
        edtCertMatricula = novo<QLineEdit>(gc, "edtCertMatricula");
        edtCertMatricula->setMaxLength(32);
        dbedtCartorio = novo<QLineEdit>(gc, "dbedtCartorio");
        dbedtAcervo = novo<QLineEdit>(gc, "dbedtAcervo");
        dbedtRegCivil = novo<QLineEdit>(gc, "dbedtRegCivil");
        dbedtCertAno = novo<QLineEdit>(gc, "dbedtCertAno");
        dbedtLivro = novo<QLineEdit>(gc, "dbedtLivro");
        dbedtFolha = novo<QLineEdit>(gc, "dbedtFolha");
        dbedtTermo = novo<QLineEdit>(gc, "dbedtTermo");
        dbedtDigito = novo<QLineEdit>(gc, "dbedtDigito");
        dbedtCertData = novo<TDBDateEdit>(gc, "dbedtCertData");
        campo(gcg, 0, 0, QStringLiteral("Tipo:"), cbTipoCertidao);
        campo(gcg, 0, 2, QStringLiteral("Matricula:"), edtCertMatricula, 3);
        campo(gcg, 1, 0, QStringLiteral("Nº do Cartório:"), dbedtCartorio);
        campo(gcg, 1, 2, QStringLiteral("Acervo:"), dbedtAcervo);
        campo(gcg, 1, 4, QStringLiteral("Registro Civil :"), dbedtRegCivil);
        campo(gcg, 2, 0, QStringLiteral("Ano:"), dbedtCertAno);
        campo(gcg, 2, 2, QStringLiteral("Livro:"), dbedtLivro);
        campo(gcg, 2, 4, QStringLiteral("Nro Folha:"), dbedtFolha);
        campo(gcg, 3, 0, QStringLiteral("Termo:"), dbedtTermo);
        campo(gcg, 3, 2, QStringLiteral("Dígito:"), dbedtDigito);
        campo(gcg, 3, 4, QStringLiteral("Dt Emissão:"), dbedtCertData);

        dbedtNumCartao = novo<QLineEdit>(p, "dbedtNumCartao");
        dbedtNumCartao->setMaxLength(5);
        dbedtTitulo = novo<QLineEdit>(p, "dbedtTitulo");
        dbedtTitulo->setMaxLength(13);
        dbedtZona = novo<QLineEdit>(p, "dbedtZona");
        dbedtSecao = novo<QLineEdit>(p, "dbedtSecao");
        campo(g, 0, 0, QStringLiteral("PIS/NIS:"), dbedtPIS);
        campo(g, 0, 2, QStringLiteral("CPF:"), dbedtCPF, 1, &lblCPF);
        g->addWidget(gi, 1, 0, 1, 6);
        g->addWidget(gc, 2, 0, 1, 6);
        campo(g, 3, 0, QStringLiteral("Nº Registro:"), dbedtNumCartao);
        campo(g, 4, 0, QStringLiteral("Titulo eleitor:"), dbedtTitulo, 1, &lblTitulo);
        campo(g, 4, 2, QStringLiteral("Zona:"), dbedtZona);
        campo(g, 4, 4, QStringLiteral("Seção:"), dbedtSecao);
        g->setRowStretch(5, 1);
    }

    // --- Endereço
    {
        auto* v = new QVBoxLayout(tsEndereco);
        lblDomicilio = novo<QLabel>(tsEndereco, "lblDomicilio");
        lblDomicilio->setWordWrap(true);
        lblDomicilio->hide();
        // The address fields sit in a panel of their own so that VerificaDomicilio can disable
        // them in one call; lblDomicilio, which tells the user why, stays outside the panel and
        // readable.
        pnlEndereco = novo<QWidget>(tsEndereco, "pnlEndereco");
        QWidget* p = pnlEndereco;
        auto* g = new QGridLayout(p);
        dbcbUF = novo<QComboBox>(p, "dbcbUF");
        dbedtCidade = novo<QLineEdit>(p, "dbedtCidade");
        edtNomeCidade = novo<QLineEdit>(p, "edtNomeCidade");
        dbedtBairro = novo<QLineEdit>(p, "dbedtBairro");
        edtNomeBairro = novo<QLineEdit>(p, "edtNomeBairro");
        dbedtRua = novo<QLineEdit>(p, "dbedtRua");
        edtNomeRua = novo<QLineEdit>(p, "edtNomeRua");
        // The user types the codes only. CarregaDados first clears these names and then calls the
        // exit handlers of the code boxes for a patient it has found.
        for (QLineEdit* e : {edtNomeCidade, edtNomeBairro, edtNomeRua}) e->setReadOnly(true);
        dbedtNumero = novo<QLineEdit>(p, "dbedtNumero");
        dbedtComplemento = novo<QLineEdit>(p, "dbedtComplemento");
        dbedtCEP = novo<QLineEdit>(p, "dbedtCEP");
        dbmObs = novo<QPlainTextEdit>(p, "dbmObs");
        campo(g, 0, 0, QStringLiteral("UF:"), dbcbUF);
        campo(g, 1, 0, QStringLiteral("Município:"), dbedtCidade);
        g->addWidget(edtNomeCidade, 1, 2, 1, 2);
        campo(g, 2, 0, QStringLiteral("Bairro:"), dbedtBairro);
        g->addWidget(edtNomeBairro, 2, 2, 1, 2);
        campo(g, 3, 0, QStringLiteral("Logradouro:"), dbedtRua);
        g->addWidget(edtNomeRua, 3, 2, 1, 2);
        campo(g, 4, 0, QStringLiteral("Número:"), dbedtNumero);
        campo(g, 4, 2, QStringLiteral("Complemento:"), dbedtComplemento);
        campo(g, 5, 0, QStringLiteral("CEP:"), dbedtCEP);
        campo(g, 6, 0, QStringLiteral("Observações:"), dbmObs, 3);
        v->addWidget(lblDomicilio);
        v->addWidget(pnlEndereco);
    }

    // --- Enfermidades
    {
        auto* v = new QVBoxLayout(tsEnfermidades);
        grdAlergias = grade(tsEnfermidades, "grdAlergias", cdsAlergias, {QStringLiteral("MED"), QStringLiteral("NOMEABR")},
                            {QStringLiteral("Código"), QStringLiteral("Nome do Medicamento")});
        grdDoencas = grade(tsEnfermidades, "grdDoencas", cdsDoencas, {QStringLiteral("DOENCA"), QStringLiteral("NOME")},
                           {QStringLiteral("Código"), QStringLiteral("Nome da Doença")});
        v->addWidget(new QLabel(QStringLiteral("Alergias"), tsEnfermidades));
        v->addWidget(grdAlergias);
        v->addWidget(new QLabel(QStringLiteral("Doenças"), tsEnfermidades));
        v->addWidget(grdDoencas);
    }

    // --- Programas
    {
        QWidget* p = tsProgramas;
        auto* g = new QGridLayout(p);
        // These entry boxes are bound to no dataset, so typing in them does not put the patient in
        // edit. The medicine boxes further down and those of the agreements and groups work the
        // same way.
        edtCodPrograma = novo<QLineEdit>(p, "edtCodPrograma");
        edtNomePrograma = novo<QLineEdit>(p, "edtNomePrograma");
        edtNomePrograma->setReadOnly(true);
        edtMatriculaPrograma = novo<QLineEdit>(p, "edtMatriculaPrograma");
        edtDataPrograma = novo<QLineEdit>(p, "edtDataPrograma");
        // A Qt input mask, with one digit for each 9 and _ as the blank. With nothing typed,
        // text() still returns the two slashes, so an unfilled date is not an empty string.
        edtDataPrograma->setInputMask(QStringLiteral("99/99/9999;_"));
        // The include and exclude buttons carry the same caption, so the accessible name and the
        // tooltip are what tells them apart.
        btnIncluiPrograma = botao<QPushButton>(p, "btnIncluiPrograma", QStringLiteral("Item"));
        btnIncluiPrograma->setAccessibleName(QStringLiteral("Incluir programa"));
        btnIncluiPrograma->setToolTip(QStringLiteral("Incluir"));
        btnExcluiPrograma = botao<QPushButton>(p, "btnExcluiPrograma", QStringLiteral("Item"));
        btnExcluiPrograma->setAccessibleName(QStringLiteral("Excluir programa"));
        btnExcluiPrograma->setToolTip(QStringLiteral("Excluir"));
        grdProgramas = grade(p, "grdProgramas", cdsProgramas,
                             {QStringLiteral("CODI_PROGRAMA"), QStringLiteral("NOME_PROGRAMA"), QStringLiteral("MATRICULA"),
                              QStringLiteral("DATA")},
                             {QStringLiteral("Código"), QStringLiteral("Programa"), QStringLiteral("Matrícula"),
                              QStringLiteral("Dt.Matrícula")});
        edtCodMed = novo<QLineEdit>(p, "edtCodMed");
        edtNomeMed = novo<QLineEdit>(p, "edtNomeMed");
        edtNomeMed->setReadOnly(true);
        edtQuantMed = novo<QLineEdit>(p, "edtQuantMed");
        edtPosologia = novo<QLineEdit>(p, "edtPosologia");
        edtDias = novo<QLineEdit>(p, "edtDias");
        btnIncluiMed = botao<QPushButton>(p, "btnIncluiMed", QStringLiteral("Item"));
        btnIncluiMed->setAccessibleName(QStringLiteral("Incluir medicamento"));
        btnIncluiMed->setToolTip(QStringLiteral("Incluir"));
        btnExcluiMed = botao<QPushButton>(p, "btnExcluiMed", QStringLiteral("Item"));
        btnExcluiMed->setAccessibleName(QStringLiteral("Excluir medicamento"));
        btnExcluiMed->setToolTip(QStringLiteral("Excluir"));
        grdPacMed = grade(p, "grdPacMed", cdsPacMed,
                          {QStringLiteral("CODMED"), QStringLiteral("NOMEABR"), QStringLiteral("QUANT"),
                           QStringLiteral("FREQ"), QStringLiteral("VEZESDIA")},
                          {QStringLiteral("Código"), QStringLiteral("Nome Abreviado"), QStringLiteral("Quant"),
                           QStringLiteral("Posologia"), QStringLiteral("Dias")});
        campo(g, 0, 0, QStringLiteral("Programa:"), edtCodPrograma);
        g->addWidget(edtNomePrograma, 0, 2, 1, 2);
        campo(g, 1, 0, QStringLiteral("Matrícula:"), edtMatriculaPrograma);
        campo(g, 1, 2, QStringLiteral("Dt.Matrícula:"), edtDataPrograma);
        g->addWidget(btnIncluiPrograma, 1, 4);
        g->addWidget(btnExcluiPrograma, 1, 5);
        g->addWidget(grdProgramas, 2, 0, 1, 6);
        campo(g, 3, 0, QStringLiteral("Medicam:"), edtCodMed);
        g->addWidget(edtNomeMed, 3, 2, 1, 2);
        campo(g, 4, 0, QStringLiteral("Quantid.:"), edtQuantMed);
        campo(g, 4, 2, QStringLiteral("Posologia:"), edtPosologia);
        campo(g, 5, 0, QStringLiteral("Dias:"), edtDias);
        g->addWidget(btnIncluiMed, 5, 4);
        g->addWidget(btnExcluiMed, 5, 5);
        g->addWidget(grdPacMed, 6, 0, 1, 6);
    }

    // --- Família
    {
        QWidget* p = tsFamilia;
        auto* g = new QGridLayout(p);
        // All ten boxes of this tab are read only: CarregaFamilia and CarregaAreaFamilia fill
        // them, and the family itself is changed in its own register, as the note at the foot of
        // the tab says.
        auto leitura = [p](const char* nome) {
            auto* e = novo<QLineEdit>(p, nome);
            e->setReadOnly(true);
            return e;
        };
        edtCodFamilia = leitura("edtCodFamilia");
        edtNomeFamilia = leitura("edtNomeFamilia");
        edtCodParentesco = leitura("edtCodParentesco");
        edtNomeParentesco = leitura("edtNomeParentesco");
        edtCodArea = leitura("edtCodArea");
        edtNomeArea = leitura("edtNomeArea");
        edtCodMicro = leitura("edtCodMicro");
        edtNomeMicro = leitura("edtNomeMicro");
        edtCodAgente = leitura("edtCodAgente");
        edtNomeAgente = leitura("edtNomeAgente");
        grdFamiliares = grade(p, "grdFamiliares", cdsFamiliares,
                              {QStringLiteral("CODPESSOA"), QStringLiteral("NOME_PACIENTES"), QStringLiteral("IDADE")},
                              {QStringLiteral("Pessoa"), QStringLiteral("Nome Pessoa"), QStringLiteral("Idade")});
        btnAbreFamilia = botao<QPushButton>(p, "btnAbreFamilia", QStringLiteral("Abrir Cadastro de Famílias"));
        campo(g, 0, 0, QStringLiteral("Família:"), edtCodFamilia);
        g->addWidget(edtNomeFamilia, 0, 2, 1, 2);
        campo(g, 1, 0, QStringLiteral("Parentesco:"), edtCodParentesco);
        g->addWidget(edtNomeParentesco, 1, 2, 1, 2);
        campo(g, 2, 0, QStringLiteral("Área:"), edtCodArea);
        g->addWidget(edtNomeArea, 2, 2, 1, 2);
        campo(g, 3, 0, QStringLiteral("Micro-área:"), edtCodMicro);
        g->addWidget(edtNomeMicro, 3, 2, 1, 2);
        campo(g, 4, 0, QStringLiteral("Agente:"), edtCodAgente);
        g->addWidget(edtNomeAgente, 4, 2, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Familiares"), p), 5, 0);
        g->addWidget(grdFamiliares, 6, 0, 1, 4);
        g->addWidget(new QLabel(QStringLiteral("Para adicionar uma pessoa à família, é necessário cadastrar em "
                                               "Arquivos -> Família -> Cadastro."),
                                p),
                     7, 0, 1, 3);
        g->addWidget(btnAbreFamilia, 7, 3);
    }

    // --- Assist.Social
    {
        QWidget* p = tsAssistSocial;
        auto* g = new QGridLayout(p);
        dbmStatusFin = novo<QPlainTextEdit>(p, "dbmStatusFin");
        dbedtBolsaFam = novo<QLineEdit>(p, "dbedtBolsaFam");
        // A plain date box, not a bound one: the date is kept in As_Paciente and not in pacientes,
        // so CarregaDados reads it with a query of its own.
        edtGestante = novo<TDateEdit>(p, "edtGestante");
        g->addWidget(rotulo(QStringLiteral("Status Financeiro do Beneficiário"), dbmStatusFin, p), 0, 0, 1, 2);
        g->addWidget(dbmStatusFin, 1, 0, 1, 2);
        campo(g, 2, 0, QStringLiteral("Nro.Bolsa Família (NIS).:"), dbedtBolsaFam);
        campo(g, 3, 0, QStringLiteral("Data provável do término da Gestação.:"), edtGestante);
    }

    // --- Convênios/Grupos
    {
        QWidget* p = tsConvenios;
        auto* g = new QGridLayout(p);
        edtCodConvenio = novo<QLineEdit>(p, "edtCodConvenio");
        edtNomeConvenio = novo<QLineEdit>(p, "edtNomeConvenio");
        edtNomeConvenio->setReadOnly(true);
        edtMatriculaConvenio = novo<QLineEdit>(p, "edtMatriculaConvenio");
        edtDataConvenio = novo<QLineEdit>(p, "edtDataConvenio");
        edtDataConvenio->setInputMask(QStringLiteral("99/99/9999;_"));
        edtCategoria = novo<QLineEdit>(p, "edtCategoria");
        btnIncluiConvenio = botao<QPushButton>(p, "btnIncluiConvenio", QStringLiteral("Item"));
        btnIncluiConvenio->setAccessibleName(QStringLiteral("Incluir convênio"));
        btnIncluiConvenio->setToolTip(QStringLiteral("Incluir"));
        btnExcluiConvenio = botao<QPushButton>(p, "btnExcluiConvenio", QStringLiteral("Item"));
        btnExcluiConvenio->setAccessibleName(QStringLiteral("Excluir convênio"));
        btnExcluiConvenio->setToolTip(QStringLiteral("Excluir"));
        grdConvenios = grade(p, "grdConvenios", cdsConvenios,
                             {QStringLiteral("CONVENIO_COD"), QStringLiteral("NOMECONVENIO"), QStringLiteral("MATRICULA"),
                              QStringLiteral("CATEGORIA"), QStringLiteral("DATA")},
                             {QStringLiteral("Conv."), QStringLiteral("Nome do Convênio"), QStringLiteral("Núm. Matrícula"),
                              QStringLiteral("Categoria"), QStringLiteral("Data Matrícula")});
        edtCodGrupo = novo<QLineEdit>(p, "edtCodGrupo");
        edtNomeGrupo = novo<QLineEdit>(p, "edtNomeGrupo");
        edtNomeGrupo->setReadOnly(true);
        btnIncluiGrupo = botao<QPushButton>(p, "btnIncluiGrupo", QStringLiteral("Item"));
        btnIncluiGrupo->setAccessibleName(QStringLiteral("Incluir grupo"));
        btnIncluiGrupo->setToolTip(QStringLiteral("Incluir"));
        btnExcluiGrupo = botao<QPushButton>(p, "btnExcluiGrupo", QStringLiteral("Item"));
        btnExcluiGrupo->setAccessibleName(QStringLiteral("Excluir grupo"));
        btnExcluiGrupo->setToolTip(QStringLiteral("Excluir"));
        btnCadGrupo = botao<QPushButton>(p, "btnCadGrupo", QStringLiteral("Inclusão de Itens de Grupo"));
        grdGrupos = grade(p, "grdGrupos", cdsGrupos, {QStringLiteral("COD_GRUPO"), QStringLiteral("DESCR_GRUPO")},
                          {QStringLiteral("Código"), QStringLiteral("Descrição Grupo")});
        campo(g, 0, 0, QStringLiteral("Convênio.:"), edtCodConvenio);
        g->addWidget(edtNomeConvenio, 0, 2, 1, 3);
        campo(g, 1, 0, QStringLiteral("Matrícula.:"), edtMatriculaConvenio);
        campo(g, 1, 2, QStringLiteral("Data.:"), edtDataConvenio);
        campo(g, 2, 0, QStringLiteral("Categoria.:"), edtCategoria);
        g->addWidget(btnIncluiConvenio, 2, 3);
        g->addWidget(btnExcluiConvenio, 2, 4);
        g->addWidget(grdConvenios, 3, 0, 1, 5);
        campo(g, 4, 0, QStringLiteral("Grupo:"), edtCodGrupo);
        g->addWidget(edtNomeGrupo, 4, 2);
        g->addWidget(btnIncluiGrupo, 4, 3);
        g->addWidget(btnExcluiGrupo, 4, 4);
        g->addWidget(btnCadGrupo, 5, 3, 1, 2);
        g->addWidget(grdGrupos, 6, 0, 1, 5);
    }

    // --- Contatos
    {
        auto* v = new QVBoxLayout(tsContatos);
        auto* gr = novo<QGroupBox>(tsContatos, "grpContatos");
        gr->setTitle(QStringLiteral("Contatos"));
        grpContatos = gr;
        auto* g = new QGridLayout(gr);
        dbedtFone = novo<QLineEdit>(gr, "dbedtFone");
        dbedtCelular = novo<QLineEdit>(gr, "dbedtCelular");
        dbedtEmail = novo<QLineEdit>(gr, "dbedtEmail");
        dbchkEmail = botao<QCheckBox>(gr, "dbchkEmail", QStringLiteral("Email"));
        dbchkSMS = botao<QCheckBox>(gr, "dbchkSMS", QStringLiteral("Torpedo SMS"));
        dbchkFone = botao<QCheckBox>(gr, "dbchkFone", QStringLiteral("Telefone"));
        campo(g, 0, 0, QStringLiteral("Fone:"), dbedtFone, 1, &lblFone);
        campo(g, 0, 2, QStringLiteral("Celular:"), dbedtCelular);
        campo(g, 1, 0, QStringLiteral("E-mail:"), dbedtEmail, 3);
        g->addWidget(dbchkEmail, 2, 1);
        g->addWidget(dbchkSMS, 2, 2);
        g->addWidget(dbchkFone, 2, 3);
        v->addWidget(gr);
        v->addStretch();
    }

    // --- Apenado
    {
        QWidget* p = tsApenado;
        auto* g = new QGridLayout(p);
        // Entry boxes for one more sentence, bound to nothing in liga; the sentences already
        // recorded are the rows of cdsPenas in the grid.
        edtPresidio = novo<QLineEdit>(p, "edtPresidio");
        edtPresidio->setMaxLength(100);
        edtDataInicioPena = novo<TDateEdit>(p, "edtDataInicioPena");
        edtDataFimPena = novo<TDateEdit>(p, "edtDataFimPena");
        btnIncluiPena = botao<QPushButton>(p, "btnIncluiPena", QStringLiteral("Item"));
        btnIncluiPena->setAccessibleName(QStringLiteral("Incluir pena"));
        btnIncluiPena->setToolTip(QStringLiteral("Incluir"));
        btnExcluiPena = botao<QPushButton>(p, "btnExcluiPena", QStringLiteral("Item"));
        btnExcluiPena->setAccessibleName(QStringLiteral("Excluir pena"));
        btnExcluiPena->setToolTip(QStringLiteral("Excluir"));
        grdPenas = grade(p, "grdPenas", cdsPenas,
                         {QStringLiteral("PRESIDIO"), QStringLiteral("DATA_INICIO_PENA"), QStringLiteral("DATA_FIM_PENA")},
                         {QStringLiteral("Presídio"), QStringLiteral("Data Início Pena"), QStringLiteral("Data Fim Pena")});
        campo(g, 0, 0, QStringLiteral("Presídio...:"), edtPresidio, 3);
        campo(g, 1, 0, QStringLiteral("Data de Início:"), edtDataInicioPena);
        campo(g, 1, 2, QStringLiteral("Data de Fim:"), edtDataFimPena);
        g->addWidget(btnIncluiPena, 2, 2);
        g->addWidget(btnExcluiPena, 2, 3);
        g->addWidget(grdPenas, 3, 0, 1, 4);
    }

    // Has to wait until the pages and their layouts exist, because it appends a widget to the
    // layouts of the first nine.
    criaPulaAbas();
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addLayout(botoes);
    principal->addWidget(pgcPaciente);
}

// Puts an invisible stop at the end of each tab but the last. The panel takes focus by Tab only
// and measures 0 by 0. Being created after all the fields, it follows them in Qt's tab chain,
// where the panels of hidden pages are skipped. The form's own event filter sees the focus arrive
// there, which is the point from which Tab can go on to the next page.
void TfrmPaciente::criaPulaAbas()
{
    // Ten tabs but nine panels, since no tab follows the last one. pnlPulaAba1 stands on page 0,
    // and the number in its name is also the index of the page that follows, the one to ask
    // primeiroCampo for.
    for (int i = 0; i < 9; ++i) {
        QWidget* aba = pgcPaciente->widget(i);
        auto* p = new QWidget(aba);
        p->setObjectName(QStringLiteral("pnlPulaAba%1").arg(i + 1));
        p->setFocusPolicy(Qt::TabFocus);
        p->setFixedSize(0, 0);
        if (aba->layout()) aba->layout()->addWidget(p);
        p->installEventFilter(this);
        pnlPulaAba << p;
    }
}

// The first field of each tab after the first, where Tab arrives from the one before.
QWidget* TfrmPaciente::primeiroCampo(int aba) const
{
    // The numbers are the tab indexes that come from the order in montaTela, so moving a tab means
    // changing them here. Page 0 and any index past 9 give nullptr, which the caller must expect.
    switch (aba) {
    case 1: return dbedtPIS;
    case 2: return dbcbUF;
    case 3: return grdAlergias;
    case 4: return edtCodPrograma;
    case 5: return edtCodFamilia;
    case 6: return dbedtBolsaFam;
    case 7: return edtCodConvenio;
    case 8: return dbedtFone;
    case 9: return edtPresidio;
    default: return nullptr;
    }
}

void TfrmPaciente::liga()
{
    using namespace DataBinding;
    // Only the code box belongs to cdsNavegacao. Typing a code edits the code list and not the
    // patient; dbedtCodigoExit then undoes that edit and moves to the code.
    bindEdit(dbedtCodigo, cdsNavegacao, QStringLiteral("CODI_PACIENTES"));
    struct Ligacao {
        QLineEdit* edit;
        const char* campo;
    };
    // The column is not always the one the widget's name suggests: dbedtTermo is tied to CERTIDAO,
    // dbedtFolha to FOLHATERMO_CARTORIO, dbedtCelular to FONE2 and dbedtNumCartao to
    // NUMCARTAOAGENDA.
    const Ligacao edits[] = {
        {dbedtNome, "NOME_PACIENTES"}, {dbedtPai, "NPAI_PACIENTES"}, {dbedtCodPai, "COD_PAI"},
        {dbedtMae, "NMAE_PACIENTES"}, {dbedtCodMae, "COD_MAE"}, {dbedtFilhos, "NFIL_PACIENTES"},
        {dbedtNSUS, "NSUS"}, {dbedtRenda, "RENDA"}, {dbedtUPS, "UPS"}, {dbedtMatric, "MATRIC"},
        {dbedtLocalTrabalho, "LOCAL_TRABALHO"}, {dbedtPeso, "PESO"}, {dbedtAltura, "ALTURA"},
        {dbedtObitoLocal, "OBITO_LOCAL"}, {dbedtObitoCausa, "OBITO_CAUSA"}, {dbedtPIS, "PIS"}, {dbedtCPF, "CPF"},
        {dbedtRG, "RGID_PACIENTES"}, {dbedtRGComp, "RGIDCOMP_PACIENTES"}, {dbedtRGPais, "RGID_PAIS"},
        {dbedtCartorio, "CARTORIO_CERTIDAO"}, {dbedtAcervo, "CERT_ACERVO"}, {dbedtRegCivil, "CERT_REGISTRO_CIVIL"},
        {dbedtCertAno, "CERT_ANO"}, {dbedtLivro, "LIVRO_CARTORIO"}, {dbedtFolha, "FOLHATERMO_CARTORIO"},
        {dbedtTermo, "CERTIDAO"}, {dbedtDigito, "CERT_DIGITO_VERIF"}, {dbedtNumCartao, "NUMCARTAOAGENDA"},
        {dbedtTitulo, "TITULO_NUMERO"}, {dbedtZona, "ZONA_TITULO"}, {dbedtSecao, "SECAO_TITULO"},
        {dbedtCidade, "CODI_CIDADES"}, {dbedtBairro, "CODI_BAIRROS"}, {dbedtRua, "CODI_RUAS"},
        {dbedtNumero, "NUME_PACIENTES"}, {dbedtComplemento, "COMP_PACIENTES"}, {dbedtCEP, "CEPE_PACIENTES"},
        {dbedtBolsaFam, "BOLSAFAM"}, {dbedtFone, "FONE_PACIENTES"}, {dbedtCelular, "FONE2"}, {dbedtEmail, "EMAIL"},
    };
    for (const Ligacao& l : edits) bindEdit(l.edit, cdsPaciente, QLatin1String(l.campo));
    // The CPF is typed in its mask (digits only) and kept as the 11 digits.
    setEditMask(dbedtCPF, QStringLiteral("999.999.999-99;0;_"));
    bindCheckBox(dbchkAtivo, cdsPaciente, QStringLiteral("ATIVO"));
    bindCheckBox(dbchkDoador, cdsPaciente, QStringLiteral("DOADOR"));
    bindCheckBox(dbchkFalecido, cdsPaciente, QStringLiteral("FALECIDO"));
    bindCheckBox(dbchkEmail, cdsPaciente, QStringLiteral("EMAIL_CHK"));
    bindCheckBox(dbchkSMS, cdsPaciente, QStringLiteral("SMS_CHK"));
    bindCheckBox(dbchkFone, cdsPaciente, QStringLiteral("FONE_CHK"));
    // Of the five bound combos this is the only one whose items carry a separate value, M or F,
    // and the only one bound with true; the others have nothing but their text.
    bindComboBox(dbcbSexo, cdsPaciente, QStringLiteral("SEXO_PACIENTES"), true);
    bindComboBox(dbcbTipoSan, cdsPaciente, QStringLiteral("TIPOSAN"), false);
    bindComboBox(dbcbFatRh, cdsPaciente, QStringLiteral("FATRH"), false);
    bindComboBox(dbcbUF, cdsPaciente, QStringLiteral("UF"), false);
    bindComboBox(dbcbRGUF, cdsPaciente, QStringLiteral("RGID_UEFE"), false);
    bindMemo(dbmObs, cdsPaciente, QStringLiteral("OBSE_PACIENTES"));
    bindMemo(dbmStatusFin, cdsPaciente, QStringLiteral("STATUSFIN"));
    const std::pair<TDBDateEdit*, const char*> datas[] = {
        {dbedtNasc, "NASC_PACIENTES"}, {dbedtDtDoador, "DTDOADOR"}, {dbedtDtFalecido, "DTFALECIDO"},
        {dbedtRGData, "RGID_DATAEMISSAO"}, {dbedtCertData, "DATAEMISSAO_CERTIDAO"}};
    for (const auto& d : datas) {
        d.first->SetDataSource(cdsPaciente);
        d.first->SetDataField(QLatin1String(d.second));
    }
    // Profession: a typed or picked text in upper case.
    connect(dbcbProfissao, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // While m_carregando is set the text was put there by code, not by the user, and must not
        // put the record in edit. The comparison further down ends the round trip when the field
        // already has the text. An emptied box is stored as null, not as an empty text.
        if (m_carregando || !cdsPaciente->Active()) return;
        const QString v = t.toUpper();
        if (cdsPaciente->FieldByName(QStringLiteral("PROFISSAO"))->AsString() == v) return;
        editaPaciente();
        cdsPaciente->SetValue(QStringLiteral("PROFISSAO"), v.isEmpty() ? QVariant() : QVariant(v));
    });
    connect(cdsPaciente, &TClientDataSet::recordChanged, this, [this] {
        // Showing the field's text raises currentTextChanged, whose handler would take it for
        // typing; the flag stops that.
        m_carregando = true;
        dbcbProfissao->setCurrentText(cdsPaciente->Active()
                                          ? cdsPaciente->FieldByName(QStringLiteral("PROFISSAO"))->AsString()
                                          : QString());
        m_carregando = false;
    });
}

void TfrmPaciente::conecta()
{
    connect(btnGravar, &QPushButton::clicked, this, &TfrmPaciente::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmPaciente::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmPaciente::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmPaciente::btnFecharClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmPaciente::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmPaciente::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmPaciente::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmPaciente::btnLastClick);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmPaciente::spbtnPesqCodClick);
    // The family code is read from the box at the moment of the click and is empty when
    // CarregaFamilia found no family.
    connect(btnCartao, &QPushButton::clicked, this,
            [this] { TfrmImprimeCartaoAgendamento::CartaoDoPaciente(cdsPaciente, edtCodFamilia->text()); });
    // A contact preference stays on only while its address or number is there.
    connect(dbchkEmail, &QCheckBox::clicked, this, &TfrmPaciente::ContatoExit);
    connect(dbchkSMS, &QCheckBox::clicked, this, &TfrmPaciente::ContatoExit);
    connect(dbchkFone, &QCheckBox::clicked, this, &TfrmPaciente::ContatoExit);
    // clicked comes from the user's action only, so ticking a box to show the record's value does
    // not run its handler.
    connect(dbchkFalecido, &QCheckBox::clicked, this, &TfrmPaciente::dbchkFalecidoClick);
    connect(dbchkDoador, &QCheckBox::clicked, this, &TfrmPaciente::dbchkDoadorClick);
    // activated is raised by a user's choice and not by setCurrentIndex, so selecting the stored
    // values during a load does not write them back.
    connect(cbRaca, qOverload<int>(&QComboBox::activated), this, [this] {
        cbCodigoListaExit(cbRaca);
        cbRacaChange();
    });
    connect(cbEtnia, qOverload<int>(&QComboBox::activated), this, &TfrmPaciente::cbEtniaExit);
    for (QComboBox* c : {cbECivil, cbEscolaridade, cbOrgaoRG, cbTipoCertidao})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, c] { cbCodigoListaExit(c); });
    connect(cbFreqEscola, qOverload<int>(&QComboBox::activated), this, &TfrmPaciente::cbFreqEscolaExit);
    connect(cbMunicNasc, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // The item data is the municipality's code, put there by PreparaTela. editaPaciente comes
        // first because SetValue needs the record in edit or insert.
        if (m_carregando || i < 0) return;
        editaPaciente();
        cdsPaciente->SetValue(QStringLiteral("COD_MUNICIPIO_NASC"), cbMunicNasc->itemData(i));
    });
    // textChanged also fires when code sets the text, so the country's handler runs when loading a
    // patient changes the box, not only while typing. edtCodParentesco is read only, so there the
    // signal can come from code alone.
    connect(dbedtRGPais, &QLineEdit::textChanged, this, &TfrmPaciente::dbedtRGPaisChange);
    connect(edtCodParentesco, &QLineEdit::textChanged, this, &TfrmPaciente::edtCodParentescoChange);
    connect(btnIncluiPrograma, &QPushButton::clicked, this, &TfrmPaciente::btnIncluiProgramaClick);
    connect(btnExcluiPrograma, &QPushButton::clicked, this, &TfrmPaciente::btnExcluiProgramaClick);
    connect(btnIncluiMed, &QPushButton::clicked, this, &TfrmPaciente::btnIncluiMedClick);
    connect(btnExcluiMed, &QPushButton::clicked, this, &TfrmPaciente::btnExcluiMedClick);
    connect(btnIncluiConvenio, &QPushButton::clicked, this, &TfrmPaciente::btnIncluiConvenioClick);
    connect(btnExcluiConvenio, &QPushButton::clicked, this, &TfrmPaciente::btnExcluiConvenioClick);
    connect(btnIncluiGrupo, &QPushButton::clicked, this, &TfrmPaciente::AdicionaGrupo);
    connect(btnExcluiGrupo, &QPushButton::clicked, this, &TfrmPaciente::RemoveGrupo);
    connect(btnCadGrupo, &QPushButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmPac_Grupo"), 0, 0, 0); });
    connect(btnIncluiPena, &QPushButton::clicked, this, &TfrmPaciente::btnIncluiPenaClick);
    connect(btnExcluiPena, &QPushButton::clicked, this, &TfrmPaciente::btnExcluiPenaClick);
    connect(btnAbreFamilia, &QPushButton::clicked, this, &TfrmPaciente::btnAbreFamiliaClick);

    // Exits, enters and keys of the edits are read by the window's filter.
    for (QWidget* w : std::initializer_list<QWidget*>{
             dbedtCodigo, dbedtNome, dbedtMae, dbedtNasc, dbedtDtFalecido, dbchkFalecido, dbedtRGData, dbedtCertData,
             dbedtCertAno, edtCertMatricula, dbedtNumCartao, dbedtMatric, dbedtUPS, dbedtCodPai, dbedtCodMae,
             dbedtCidade, dbedtBairro, dbedtRua, dbedtRGPais, dbedtBolsaFam, edtGestante, dbedtEmail, dbedtFone,
             dbedtCelular, edtCodPrograma, edtDataPrograma, edtCodMed, edtCodConvenio, edtCodGrupo, edtMatriculaPrograma,
             dbedtCEP, dbedtPIS, dbedtCPF, dbedtRG, dbedtDtDoador, dbedtTermo, dbedtDigito, dbedtCartorio, dbedtFolha,
             dbedtAcervo, dbedtRegCivil, cbTipoCertidao, grpCertidao, dbedtNSUS, cbMunicNasc, edtCodParentesco,
             dbmObs, dbcbTipoSan, dbcbFatRh, cbRaca, dbcbSexo, cbECivil, cbEscolaridade, cbFreqEscola, dbcbProfissao,
             cbOrgaoRG})
        w->installEventFilter(this);
    // These boxes hold numeric codes and document numbers. dbedtTitulo is not in the list: it gets
    // the same call from the AfterScroll of cdsNavegacao, together with dbedtPIS and dbedtRG.
    for (QLineEdit* e : {dbedtUPS, dbedtCodPai, dbedtCodMae, dbedtRGPais, dbedtCidade, dbedtBairro, dbedtRua, dbedtCEP,
                         edtCodPrograma, edtCodMed, edtCodConvenio, edtCodGrupo, dbedtPIS, dbedtRG,
                         dbedtCartorio, dbedtFolha, dbedtTermo, dbedtDigito, dbedtCertAno, dbedtRegCivil, dbedtAcervo})
        TFuncaoGeral::SomenteNumeros(e);
}

// ---------------------------------------------------------------- opening

void TfrmPaciente::PreparaTela()
{
    // 2.
    try {
        // One try covers all the lists: the first DbError ends the loading, leaves the later
        // combos as they were and is logged. The options, the window title and the caption colours
        // below are set all the same.
        TFuncaoConfig::CarregaComboTabNome(QStringLiteral("RACA_COR"), cbRaca, -1, 3);
        TFuncaoConfig::CarregaComboTabNome(QStringLiteral("ESTADO_CIVIL"), cbECivil, -1, 2);
        TFuncaoConfig::CarregaComboTabNome(QStringLiteral("ESCOLARIDADE"), cbEscolaridade, -1, 2);
        TFuncaoConfig::CarregaComboTabNome(QStringLiteral("ORGAO_RG"), cbOrgaoRG, -1, 2);
        TFuncaoConfig::CarregaComboTabNome(QStringLiteral("TIPO_CERTIDAO"), cbTipoCertidao, -1, 2);
        // 3.
        cdsEtnia->Close();
        // Closed and opened again because this method runs twice, in the constructor and in
        // FormShow, and the second run has to read the rows anew.
        cdsEtnia->Open();
        {
            // Keeps the combo silent while it is rebuilt, so that nothing connected to it takes
            // the refill for a choice.
            const QSignalBlocker b(cbEtnia);
            cbEtnia->clear();
            // The columns are taken by position: 0 code, 1 name, 2 short form. A row with code 5,
            // name Nome and short form AB becomes the item "AB - Nome" with data 5, which
            // CarregaDados searches for with COD_ETNIA.
            for (int i = 0; i < cdsEtnia->RecordCount(); ++i)
                cbEtnia->addItem(cdsEtnia->RowValue(i, 2).toString() + QStringLiteral(" - ")
                                     + cdsEtnia->RowValue(i, 1).toString(),
                                 cdsEtnia->RowValue(i, 0));
            // Qt selects the first item added to an empty combo; -1 takes that back, so that a
            // field without a value does not look chosen.
            cbEtnia->setCurrentIndex(-1);
        }
        // Off until it applies: CarregaDados enables it for a patient whose race is the indigenous
        // one.
        cbEtnia->setEnabled(false);
        // 7.
        cdsMunicNasc->Close();
        cdsMunicNasc->Open();
        {
            const QSignalBlocker b(cbMunicNasc);
            cbMunicNasc->clear();
            // The same scheme with the state in front: state SP and city Campinas show as "SP -
            // Campinas", with the city's code as the data.
            for (int i = 0; i < cdsMunicNasc->RecordCount(); ++i)
                cbMunicNasc->addItem(cdsMunicNasc->RowValue(i, 1).toString() + QStringLiteral(" - ")
                                         + cdsMunicNasc->RowValue(i, 2).toString(),
                                     cdsMunicNasc->RowValue(i, 0));
            cbMunicNasc->setCurrentIndex(-1);
        }
        // The two state combos list the states of the general data module,
        // read again at every opening: a state registered meanwhile shows.
        if (dmGeral && dmGeral->cdsUEFE) {
            dmGeral->cdsUEFE->Close();
            dmGeral->cdsUEFE->Open();
            for (QComboBox* c : {dbcbUF, dbcbRGUF}) {
                const QSignalBlocker b(c);
                c->clear();
                // The column is looked up by name because this dataset belongs to the data module
                // and its order is not fixed here; without the column the combos are left empty.
                TField* sigla = dmGeral->cdsUEFE->FindField(QStringLiteral("SIGL_UEFE"));
                if (!sigla) continue;
                for (int i = 0; i < dmGeral->cdsUEFE->RecordCount(); ++i)
                    c->addItem(dmGeral->cdsUEFE->RowValue(i, sigla->Index()).toString());
                c->setCurrentIndex(-1);
            }
        }
    } catch (const DbError& e) {
        TfrmCustomBase::RegistraErro(QStringLiteral("Listas do cadastro de pacientes"), &e);
    }
    // 4.
    auto flag = [](const char* nome) { return TFuncaoConfig::LeConfigAux(QLatin1String(nome), QStringLiteral("F")); };
    // The options are kept as the text LeConfigAux returns, not as booleans, with "F" passed along
    // for each of them; the window title below tests for "S".
    TituloObrigatorio = flag("Titulo_Eleitor");
    FoneObrigatorio = flag("FONE_Obrigatorio");
    CPFObrigatorio = flag("CPF_Obrigatorio");
    RGObrigatorio = flag("RG_Obrigatorio");
    SUSObrigatorio = flag("SUS_Obrigatorio");
    // This option's name ends in Obrigat, unlike the others, and has to stay spelled that way to
    // match its key.
    ProntuarioObrigatorio = flag("Prontuario_Obrigat");
    // 5.
    setWindowTitle(flag("Assist_Social") == QLatin1String("S") ? QStringLiteral("Cadastro de Beneficiários")
                                                                : QStringLiteral("Cadastro de Pacientes"));
    // 6.
    const QColor azul(Qt::blue);
    // CorRotulo gets each option together with the caption it rules. The identity option rules
    // four captions at once: number, state, date and issuing body.
    TFuncaoGeral::CorRotulo(FoneObrigatorio, lblFone, azul);
    TFuncaoGeral::CorRotulo(CPFObrigatorio, lblCPF, azul);
    TFuncaoGeral::CorRotulo(TituloObrigatorio, lblTitulo, azul);
    for (QLabel* l : {lblRGNumero, lblRGUF, lblRGData, lblRGOrgao}) TFuncaoGeral::CorRotulo(RGObrigatorio, l, azul);
    TFuncaoGeral::CorRotulo(SUSObrigatorio, lblNSUS, azul);
    TFuncaoGeral::CorRotulo(ProntuarioObrigatorio, lblMatric, azul);
}

void TfrmPaciente::FormShow(QObject* Sender)
{
    // 1.
    TfrmCustomBase::FormShow(Sender);
    // An open cdsNavegacao doubles as the sign that the first show has already been done.
    if (cdsNavegacao->Active()) return;   // shown again (restored): the record stays
    resize(476, height());
    CodigoInicial = QStringLiteral("0");
    Origem = 0;
    pgcPaciente->setCurrentWidget(tsCadastrais);
    ExigeMunicipio = true;
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    // 2.
    PreparaTela();
    // Covers datasets created in the constructor while dmConexao did not exist yet; it has to come
    // before cdsNavegacao is opened.
    for (TClientDataSet* ds : {cdsNavegacao, cdsEtnia, cdsMunicNasc, cdsFamiliares})
        if (!ds->Connection() && dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
    cdsNavegacao->Open();
    // 3.
    if (TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()), QString(), QStringLiteral("1"))) {
        // Read-only use: the buttons that change data are hidden, and since no new patient can be
        // started the form opens on the last code of the list.
        for (QPushButton* b : {btnGravar, btnExcluir, btnCancelar}) b->hide();
        SomenteLeitura = true;
        cdsNavegacao->Last();
        CarregaDados();
        for (const auto& f : cdsPaciente->Fields()) f->ReadOnly = true;
    } else {
        // Cleared before NovoPaciente is called, because that method returns at once while the
        // flag is set.
        SomenteLeitura = false;
        NovoPaciente();
        // Keeps the code proposed for the new patient; dbedtCodigoExit measures from it how far
        // ahead a typed code jumps.
        CodigoInicial = dbedtCodigo->text();
    }
}

void TfrmPaciente::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    // A save stopped by a check keeps the window, and what was typed, open.
    m_fechando = true;
    // m_fechando is up only during this call, so the code reached from the save can tell a closing
    // window from an ordinary save.
    const bool pode = SalvaPendencias(true);
    m_fechando = false;
    if (!pode) {
        Action = caNone;
        return;
    }
    // Reached only when the window may close. With the code forgotten, a later CarregaPaciente
    // does not load an old choice.
    CodigoRetorno.clear();
    // A child window is freed on closing; with any other style Action keeps the value the caller
    // gave it.
    if (FormStyle == fsMDIChild) Action = caFree;
}

// Works out the code to propose: one more than the highest in use, inside the range FXI to FXF
// when both are set. With 1000 to 1999 and a highest code of 1500 the answer is 1501; with no code
// in the range yet it is 1000; with 1999 already used it is 0, after a message. Without a range
// the whole table counts, and an empty table gives 1.
int TfrmPaciente::ProximoCodigo()
{
    // 1.
    qint64 fxi = 0, fxf = 0;
    // Both limits stay 0, which counts as not set, when the settings dataset is absent or closed
    // or lacks the field.
    if (dmGeral && dmGeral->config && dmGeral->config->Active()) {
        if (TField* f = dmGeral->config->FindField(QStringLiteral("FXI"))) fxi = f->AsLargeInt();
        if (TField* f = dmGeral->config->FindField(QStringLiteral("FXF"))) fxf = f->AsLargeInt();
    }
    // 2.
    QVariant maximo;
    // A range counts only when both ends are set and in order; otherwise the search covers every
    // code in the table.
    if (fxi != 0 && fxf != 0 && fxf >= fxi)
        maximo = maiorCodigoPaciente(*Conexao(), fxi, fxf);
    else
        maximo = maiorCodigoPaciente(*Conexao(), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    // 3.
    if (maximo.isNull() || !maximo.isValid()) return fxi != 0 ? int(fxi) : 1;
    // 4.
    if (maximo.toLongLong() >= fxf && fxf > 0) {
        // The upper limit holds even without a lower one: with FXI at 0, FXF at 1999 and a highest
        // code of 1999 or more, this point is reached too.
        TFuncaoGeral::Mensagem(
            QStringLiteral("Código do paciente acima faixa alocada. Ver no Controle / Configurações / Impressora."));
        return 0;
    }
    // 5.
    return int(maximo.toLongLong() + 1);
}

// Starts an empty patient with the next code and the defaults of the city and unit in use; in
// read-only mode it does nothing. Two datasets go into insert: cdsNavegacao carries the code shown
// in the box and cdsPaciente the record itself. Nothing is applied to the database here.
void TfrmPaciente::NovoPaciente()
{
    if (SomenteLeitura) return;
    // 1.
    pgcPaciente->setCurrentWidget(tsCadastrais);
    if (!cdsPaciente->Active()) {
        // -1 asks for no existing patient; the point of opening is to have the dataset active with
        // its fields.
        cdsPaciente->SetParam(QStringLiteral("pCodi"), -1);
        cdsPaciente->Open();
    }
    // 2.
    const int codigo = ProximoCodigo();
    if (cdsNavegacao->Active()) {
        // Cancel drops an insertion left by an earlier call before a new one begins. Once the code
        // is set here codigoAtual answers with it, so CarregaDados opens the child lists for the
        // new patient and the rows of the former one leave the screen.
        cdsNavegacao->Cancel();
        cdsNavegacao->Insert();
        cdsNavegacao->SetValue(QStringLiteral("CODI_PACIENTES"), codigo);
    }
    CarregaDados();
    // 3.
    cdsPaciente->Cancel();
    // Has to come after CarregaDados, which closes and reopens cdsPaciente and would throw away a
    // record inserted earlier.
    cdsPaciente->Insert();
    cdsPaciente->SetValue(QStringLiteral("CODI_PACIENTES"), codigo);
    if (dmConexao) {
        // An empty setting is stored as null and not as an empty text; the same goes for the
        // postal code and the state below.
        cdsPaciente->SetValue(QStringLiteral("CODI_CIDADES"), dmConexao->PrefeituraCidade.isEmpty()
                                                                   ? QVariant()
                                                                   : QVariant(dmConexao->PrefeituraCidade));
        cdsPaciente->SetValue(QStringLiteral("CEPE_PACIENTES"),
                              dmConexao->PrefeituraCEP.isEmpty() ? QVariant() : QVariant(dmConexao->PrefeituraCEP));
        cdsPaciente->SetValue(QStringLiteral("UF"),
                              dmConexao->PrefeituraUF.isEmpty() ? QVariant() : QVariant(dmConexao->PrefeituraUF));
        bool ok = false;
        const int ups = dmConexao->CodigoUnidade.toInt(&ok);
        // A unit code that is not a number leaves the field null.
        cdsPaciente->SetValue(QStringLiteral("UPS"), ok ? QVariant(ups) : QVariant());
        // Set at this point because CarregaDados, called above, clears the name boxes.
        edtNomeCidade->setText(dmConexao->NomeCidade);
    }
    cdsPaciente->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    if (!CodigoBrasil.isEmpty()) {
        cdsPaciente->SetValue(QStringLiteral("CODI_PAIS"), CodigoBrasil);
        cdsPaciente->SetValue(QStringLiteral("RGID_PAIS"), CodigoBrasil);
    }
    // The unit was set by code and no focus has left its box, so the exit handler is called by
    // hand.
    dbedtUPSExit();
    // 4. The professions typed so far, read when the user first reaches the
    // box (they take a pass over every patient).
    {
        // Emptying the box raises currentTextChanged; with the flag up, its handler does not take
        // that for a change to PROFISSAO.
        m_carregando = true;
        dbcbProfissao->setCurrentIndex(-1);
        dbcbProfissao->setCurrentText(QString());
        m_carregando = false;
        // The helper is created once and found again by its name on later calls. The search is
        // limited to direct children because the combo itself is the helper's parent.
        auto* lista = static_cast<TListaSobDemanda*>(
            dbcbProfissao->findChild<QObject*>(TListaSobDemanda::Nome, Qt::FindDirectChildrenOnly));
        if (!lista)
            lista = new TListaSobDemanda(dbcbProfissao, [this] {
                try {
                    const auto profissoes = Conexao()->select(QStringLiteral(
                        "Select profissao from pacientes where profissao is not null group by profissao order by profissao"));
                    QStringList itens;
                    for (const QVariantList& l : profissoes) itens << l.value(0).toString();
                    // Without the flag, clear() would empty PROFISSAO through currentTextChanged.
                    // What the user has typed so far is kept in texto and put back last, because
                    // clear() and index -1 both wipe the edit text.
                    m_carregando = true;
                    const QString texto = dbcbProfissao->currentText();
                    dbcbProfissao->clear();
                    dbcbProfissao->addItems(itens);
                    dbcbProfissao->setCurrentIndex(-1);
                    dbcbProfissao->setCurrentText(texto);
                    m_carregando = false;
                } catch (const DbError&) {
                    // The flag must not stay up after a failure, or the handler would ignore what
                    // is typed from then on.
                    m_carregando = false;
                }
            });
        // Each new patient marks the list as stale, so professions saved since the last load
        // appear the next time the user reaches the box.
        lista->Renova();
    }
    // 5.
    for (QComboBox* c : {cbRaca, cbFreqEscola, cbECivil, cbEscolaridade, cbTipoCertidao, cbOrgaoRG}) {
        // These combos are not bound to the dataset, so a new record does not blank them by
        // itself.
        const QSignalBlocker b(c);
        c->setCurrentIndex(-1);
    }
    edtIdade->clear();
    edtCodParentesco->clear();
    edtNomeParentesco->clear();
    {
        const QSignalBlocker b(cbEtnia);
        cbEtnia->setCurrentIndex(-1);
    }
    cbEtnia->setEnabled(false);
    edtGestante->SetDateText(QString());
    edtCertMatricula->clear();
    // A new patient has no earlier name; CarregaDados sets this for a patient it has loaded.
    NomeAnterior.clear();
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

// Loads the patient whose code was left in CodigoRetorno, by the same path as a typed code: the
// code goes into the list's field, the binding shows it in the box, and dbedtCodigoExit reads the
// box and moves there. An empty CodigoRetorno changes nothing.
void TfrmPaciente::CarregaPaciente()
{
    if (CodigoRetorno.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsNavegacao)) cdsNavegacao->Edit();
    cdsNavegacao->SetValue(QStringLiteral("CODI_PACIENTES"), CodigoRetorno);
    dbedtCodigoExit();
}

// Gives -1 whenever there is no usable code: list closed, list empty with no insertion going on,
// value null or not a number. During an insertion the list may be empty and the proposed code is
// still returned.
qint64 TfrmPaciente::codigoAtual() const
{
    if (!cdsNavegacao->Active() || (cdsNavegacao->IsEmpty() && cdsNavegacao->State() != TDataSetState::dsInsert))
        return -1;
    const QVariant v = cdsNavegacao->Value(QStringLiteral("CODI_PACIENTES"));
    bool ok = false;
    const qint64 c = v.toLongLong(&ok);
    return ok && !v.isNull() ? c : -1;
}

// For lists whose only parameter is the patient's code; cdsFamiliares takes two and is opened in
// CarregaFamilia.
void TfrmPaciente::reabreLista(TClientDataSet* ds, qint64 codigo)
{
    ds->Close();
    ds->SetParams({codigo});
    ds->Open();
}

// Brings the screen to the code held by cdsNavegacao, so the move in that list must be done before
// the call. It opens the patient and the seven child lists and then, only if a record was found,
// fills the boxes that are not bound to a field. For a new code no record is found, that part is
// skipped, and NovoPaciente resets those boxes itself.
void TfrmPaciente::CarregaDados()
{
    m_carregando = true;
    // Lowers the flag on any way out, so a DbError thrown by one of the queries does not leave it
    // set.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_carregando};
    // 1.
    edtNomeCidade->clear();
    edtNomeRua->clear();
    edtNomeBairro->clear();
    // 2.
    const qint64 codigo = codigoAtual();
    // 3.
    cdsPaciente->Close();
    // Without a usable code this is -1; the patient and the lists are reopened all the same, so
    // that the rows of the former patient do not stay on screen.
    cdsPaciente->SetParam(QStringLiteral("pCodi"), codigo);
    cdsPaciente->Open();
    if (TField* f = cdsPaciente->FindField(QStringLiteral("CPF"))) f->EditMask = QStringLiteral("999.999.999-99;0;_");
    // 4.
    for (TClientDataSet* ds : {cdsProgramas, cdsPacMed, cdsAlergias, cdsDoencas, cdsConvenios, cdsGrupos, cdsPenas})
        reabreLista(ds, codigo);
    // 5.
    if (cdsPaciente->State() != TDataSetState::dsInsert && !cdsPaciente->IsEmpty()) {
        const QDate nasc = cdsPaciente->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
        if (!nasc.isValid()) edtIdade->setText(QStringLiteral("Data Nascimento inválida"));
        else TFuncaoGeral::MostraIdade(edtIdade, nasc, TFuncaoGeral::DataSessao());
        imgAniversario->hide();
        // The date is kept in As_Paciente, so the box is blank both when the patient has no row
        // there and when the row has no date.
        const QVariant gestante =
            Conexao()->selectValue(QStringLiteral("Select Gestante from As_Paciente where cod = ?"), {codigo});
        edtGestante->SetDateText(gestante.isValid() && !gestante.isNull()
                                     ? gestante.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                     : QString());
        ColoreCartaoSUS();
        CarregaFamilia();
        // Nobody leaves these boxes during a load, so their exit handlers are called by hand for
        // the codes just read.
        dbedtCidadeExit();
        dbedtRuaExit();
        dbedtBairroExit();
        dbedtUPSExit();
        auto texto = [this](const char* c) { return cdsPaciente->FieldByName(QLatin1String(c))->AsString(); };
        TFuncaoConfig::SelecionaComboTabNome(cbRaca, QStringLiteral("RACA_COR"), QString(), texto("RACA"));
        TFuncaoConfig::SelecionaComboTabNome(cbECivil, QStringLiteral("ESTADO_CIVIL"), QString(), texto("ECIVIL"));
        TFuncaoConfig::SelecionaComboTabNome(cbEscolaridade, QStringLiteral("ESCOLARIDADE"), QString(),
                                             texto("ESCOLAR_COD"));
        TFuncaoConfig::SelecionaComboTabNome(cbOrgaoRG, QStringLiteral("ORGAO_RG"), QString(),
                                             texto("RGID_ORGAOEMISSOR"));
        TFuncaoConfig::SelecionaComboTabNome(cbTipoCertidao, QStringLiteral("TIPO_CERTIDAO"), QString(),
                                             texto("TIPO_CERTIDAO"));
        // contains is case-sensitive, and the literal has a lower-case í among capitals: it relies
        // on MaiusculasAZ leaving the accented letter as it is. Writing it as INDÍGENA would
        // change which entries match.
        const bool indigena = MaiusculasAZ(cbRaca->currentText()).contains(QStringLiteral("INDíGENA"));
        cbEtnia->setEnabled(indigena);
        {
            const QSignalBlocker b(cbEtnia);
            // findData gives -1 for a code that is not in the list, and the combo then shows
            // blank; a patient of another race gets the blank directly, whatever COD_ETNIA holds.
            cbEtnia->setCurrentIndex(indigena ? cbEtnia->findData(cdsPaciente->Value(QStringLiteral("COD_ETNIA")))
                                              : -1);
        }
        {
            const QSignalBlocker b(cbFreqEscola);
            // Index 0 is Sim and 1 is Não; anything other than S, an empty field included, shows
            // as Não.
            cbFreqEscola->setCurrentIndex(texto("FREQUENTAESCOLA") == QLatin1String("S") ? 0 : 1);
        }
        {
            const QSignalBlocker b(cbMunicNasc);
            cbMunicNasc->setCurrentIndex(cbMunicNasc->findData(cdsPaciente->Value(QStringLiteral("COD_MUNICIPIO_NASC"))));
        }
        mostraCertidao();
        // The name as it was loaded, before any editing.
        NomeAnterior = texto("NOME_PACIENTES");
    }
    // 6.
    VerificaDomicilio();
}

void TfrmPaciente::ColoreCartaoSUS()
{
    // Starts each time from the application's own base colour, so the colour of the previous
    // patient does not remain, and an empty number stays uncoloured. Green marks a length other
    // than 15 and cyan a number that ValidaCNS refuses. The second test runs last and wins: a
    // refused number of 14 digits is cyan, not green.
    QPalette pal = dbedtNSUS->palette();
    pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    const QString n = cdsPaciente->Active() ? cdsPaciente->FieldByName(QStringLiteral("NSUS"))->AsString() : QString();
    if (!n.isEmpty()) {
        if (n.size() != 15) pal.setColor(QPalette::Base, QColor(Qt::green));
        if (!TFuncaoLocal::ValidaCNS(n, cdsPaciente->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsString(), true,
                                     false))
            pal.setColor(QPalette::Base, QColor(Qt::cyan));
    }
    dbedtNSUS->setPalette(pal);
}

// Fills the family tab from Familia2, which links a person to a family. Without a link familia
// stays -1, no relationship row is found, and the boxes remain cleared; CarregaAreaFamilia then
// receives an empty code and leaves its own boxes blank too.
void TfrmPaciente::CarregaFamilia()
{
    const qint64 codigo = codigoAtual();
    // 1.
    qint64 familia = -1;
    const QVariant f = Conexao()->selectValue(QStringLiteral("Select CodFamilia from Familia2 where CodPessoa = ?"), {codigo});
    if (f.isValid() && !f.isNull()) familia = f.toLongLong();
    // 2.
    for (QLineEdit* e : {edtCodParentesco, edtNomeParentesco, edtCodFamilia, edtNomeFamilia}) e->clear();
    // 3.
    const auto parentes = Conexao()->select(
        QStringLiteral("Select f2.parentesco, tn.nome from familia2 f2 left join tab_tipo tt on Upper(tt.nome) = "
                       "'PARENTESCO' left join tab_nome tn on tn.tab_tipo_cod = tt.cod and tn.cod = f2.parentesco "
                       "where f2.codpessoa = ? and f2.codfamilia = ?"),
        {codigo, familia});
    // The relationship's name comes through left joins, so a row is returned even when the
    // PARENTESCO list lacks the code; in that case only the name is blank.
    if (!parentes.isEmpty()) {
        edtCodFamilia->setText(QString::number(familia));
        edtCodParentesco->setText(parentes.first().value(0).toString());
        edtNomeParentesco->setText(parentes.first().value(1).toString());
        const QVariant descricao =
            Conexao()->selectValue(QStringLiteral("select descricao from familia where cod = ?"), {familia});
        // An invalid value means that no family has this code: the relationship is blanked again,
        // while the family's code stays in its box.
        if (descricao.isValid()) {
            edtNomeFamilia->setText(descricao.toString());
        } else {
            edtNomeFamilia->clear();
            edtCodParentesco->clear();
            edtNomeParentesco->clear();
        }
    }
    CarregaAreaFamilia(edtCodFamilia->text());
    // 4.
    cdsFamiliares->Close();
    // The same order as the two marks in the query: first the person to leave out, then the
    // family.
    cdsFamiliares->SetParams({codigo, familia});
    cdsFamiliares->Open();
}

// Shows the area, the micro-area and the agent that go with the place where the family lives. The
// six boxes are cleared first, so a family that is not found leaves them blank.
void TfrmPaciente::CarregaAreaFamilia(const QString& Familia)
{
    for (QLineEdit* e : {edtCodArea, edtNomeArea, edtCodMicro, edtNomeMicro, edtCodAgente, edtNomeAgente}) e->clear();
    bool ok = false;
    // ok stays false for an empty text as well, so an empty code and a non-numeric one both end up
    // searching for family 0.
    const qint64 familia = Familia.trimmed().isEmpty() ? 0 : Familia.trimmed().toLongLong(&ok);
    // Each column: from the family's newest domicile it has not moved out of.
    auto sub = [](const char* coluna, const char* juncoes, const char* nome) {
        // Builds one scalar subquery. sub("d.cod_microarea", "", "codmicro") takes that column
        // from the family's domiciles, leaves out those marked as moved out of, picks the newest
        // by dt_cadastro and names the result codmicro. The filter and the order must stay the
        // same for all six columns, or the area and the agent could come from different domiciles.
        // Only the fixed texts below are joined into the SQL; the family's code is bound as a
        // parameter.
        return QStringLiteral("(select first 1 ") + QLatin1String(coluna)
            + QStringLiteral(" from domicilio_familia df inner join domicilio d on d.cod = df.cod_domicilio"
                             " left join microarea m on m.cod = d.cod_microarea ")
            + QLatin1String(juncoes)
            + QStringLiteral(" where df.cod_familia = f.cod and (df.familia_mudou is null or df.familia_mudou = 'N')"
                             " order by d.dt_cadastro desc) as ")
            + QLatin1String(nome);
    };
    // The columns follow the order of destinos below: code and name of the area, then of the
    // micro-area, then of the agent. A change in one needs the same change in the other.
    const QString sql = QStringLiteral("select ") + sub("a2.codarea", "left join area2 a2 on a2.codmicro = m.cod", "codarea")
        + QStringLiteral(", ")
        + sub("ar.descricao",
              "left join area2 a2 on a2.codmicro = m.cod left join area ar on ar.cod = a2.codarea", "nomearea")
        + QStringLiteral(", ") + sub("d.cod_microarea", "", "codmicro") + QStringLiteral(", ")
        + sub("m.descricao", "", "descmicro") + QStringLiteral(", ") + sub("m.agente", "", "codfunc")
        + QStringLiteral(", ") + sub("fu.nome", "left join funcionarios fu on fu.cod = m.agente", "nomefunc")
        + QStringLiteral(" from familia f where f.cod = ?");
    const auto linhas = Conexao()->select(sql, {ok ? familia : 0});
    if (linhas.isEmpty()) return;
    const QVariantList& l = linhas.first();
    QLineEdit* destinos[] = {edtCodArea, edtNomeArea, edtCodMicro, edtNomeMicro, edtCodAgente, edtNomeAgente};
    // Six columns and six boxes, paired by position; a null shows as a blank box.
    for (int i = 0; i < 6; ++i) destinos[i]->setText(l.value(i).toString());
}

// Finds the newest domicile that the patient's family has not moved out of, with the same rule as
// CarregaAreaFamilia: a null familia_mudou counts as still living there. The result is empty when
// there is no usable code, no family or no such domicile.
QString TfrmPaciente::BuscaDomicilio()
{
    const qint64 codigo = codigoAtual();
    if (codigo < 0) return QString();
    const QVariant d = Conexao()->selectValue(
        QStringLiteral("select first 1 df.cod_domicilio from familia2 f2 inner join domicilio_familia df on "
                       "df.cod_familia = f2.codfamilia and (df.familia_mudou is null or df.familia_mudou = 'N') "
                       "inner join domicilio d on d.cod = df.cod_domicilio where f2.codpessoa = ? "
                       "order by d.dt_cadastro desc"),
        {codigo});
    return d.isValid() && !d.isNull() ? d.toString() : QString();
}

// Locks the address panel when the family has a domicile, since the address is then changed in the
// register of domiciles. An error in the search is logged and treated as no domicile, so the panel
// is left enabled. Both branches set both widgets, so the state of the previous patient does not
// carry over.
void TfrmPaciente::VerificaDomicilio()
{
    QString domicilio;
    try {
        domicilio = BuscaDomicilio();
    } catch (const DbError& e) {
        TfrmCustomBase::RegistraErro(QStringLiteral("Domicílio do paciente"), &e);
    }
    if (!domicilio.isEmpty()) {
        // The placeholder is replaced after the text is joined: for domicile 57 the message begins
        // "O Paciente pertence ao domicílio 57".
        lblDomicilio->setText(QStringLiteral("O Paciente pertence ao domicílio <numero_domicilio>, seu endereço "
                                             "deverá ser modificado no cadastro de domicílios.")
                                  .replace(QStringLiteral("<numero_domicilio>"), domicilio));
        lblDomicilio->show();
        pnlEndereco->setEnabled(false);
    } else {
        lblDomicilio->hide();
        pnlEndereco->setEnabled(true);
    }
}

// ---------------------------------------------------------------- code box and navigation

void TfrmPaciente::dbedtCodigoEnter() { CodigoAnterior = cdsNavegacao->Active() ? dbedtCodigo->text() : QString(); }

// Moves to the code typed in the box. It asks about a large jump, stays where it is on the new
// patient's own code, searches the list already read, then the database, and at last falls back to
// a new patient.
void TfrmPaciente::dbedtCodigoExit()
{
    QString codigo = dbedtCodigo->text().trimmed();
    bool ok = false;
    const qint64 digitado = codigo.toLongLong(&ok);
    const qint64 inicial = CodigoInicial.toLongLong();
    // More than ten above the code first proposed needs a confirmation: from 1501, the code 1511
    // passes and 1512 asks. Any answer but yes puts the focus back in the box and loads nothing.
    if (ok && digitado > inicial + 10) {
        if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Morvexa"),
                             QStringLiteral("Sequencia de Código foi alterada de ") + CodigoInicial
                                 + QStringLiteral(" para ") + codigo + QStringLiteral(". Continuar ? "),
                             mbYes | mbNo, mbNo)
            != mbYes) {
            dbedtCodigo->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // An emptied box counts as the code it held when the user entered it.
    if (codigo.isEmpty()) codigo = CodigoAnterior;
    if (codigo == CodigoAnterior && cdsPaciente->State() == TDataSetState::dsInsert
        && cdsNavegacao->State() == TDataSetState::dsInsert)
        return;   // the new patient's own code: nothing to move to
    // Drops what the typing wrote into the current row of the list; codigo already holds a copy to
    // search with.
    cdsNavegacao->Cancel();
    if (cdsNavegacao->Locate(QStringLiteral("CODI_PACIENTES"), codigo)) {
        CarregaDados();
        return;
    }
    // A patient saved at another workstation after the list was read.
    bool existe = false;
    bool numero = false;
    // Text that is not a number cannot be a patient's code, so no query is made for it.
    const qint64 c = codigo.toLongLong(&numero);
    if (numero)
        existe = Conexao()->selectValue(QStringLiteral("select 1 from pacientes where codi_pacientes = ?"), {c}).isValid();
    if (existe) {
        // The row is in the table but not in the list read earlier; only reopening the list lets
        // Locate find it.
        cdsNavegacao->Close();
        cdsNavegacao->Open();
        if (cdsNavegacao->Locate(QStringLiteral("CODI_PACIENTES"), c)) {
            CarregaDados();
            return;
        }
    }
    if (SomenteLeitura) {
        // NovoPaciente returns at once in read-only mode, so the record on screen stays and the
        // message below is not shown.
        NovoPaciente();
        return;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Paciente não encontrado."));
    NovoPaciente();
}

void TfrmPaciente::spbtnPesqCodClick()
{
    // The shared patient search, which must also find inactive patients here.
    QString codigo;
    TfrmPesquisaPacientes* pesquisa = PesquisaPacientes();
    if (!pesquisa) return;
    pesquisa->TodosStatus = true;
    // codigo goes in empty and is filled by the search; if it is still empty afterwards, nothing
    // was chosen.
    pesquisa->Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    // The pending edit or insertion of the list is given up only after a patient was chosen, so
    // leaving the search without a choice keeps a new patient as it was.
    if (TFuncaoGeral::EmEdicao(cdsNavegacao)) cdsNavegacao->Cancel();
    bool ok = false;
    const qint64 c = codigo.toLongLong(&ok);
    // The table is queried only when the list lacks the code, and the list is reopened only when
    // the table has it, as for a patient registered after the list was read.
    if (ok && !cdsNavegacao->Locate(QStringLiteral("CODI_PACIENTES"), c)
        && Conexao()->selectValue(QStringLiteral("select 1 from pacientes where codi_pacientes = ?"), {c}).isValid()) {
        cdsNavegacao->Close();
        cdsNavegacao->Open();
    }
    if (ok && cdsNavegacao->Locate(QStringLiteral("CODI_PACIENTES"), c)) CarregaDados();
    else TFuncaoGeral::Mensagem(QStringLiteral("Paciente não encontrado"));
}

void TfrmPaciente::btnFirstClick()
{
    // The four navigation buttons differ only in the letter passed: F, P, N or L. The move runs
    // the AfterScroll of the list, which does not read the patient, so CarregaDados has to follow.
    TFuncaoConfig::Navega(btnFirst, btnLast, cdsNavegacao, QStringLiteral("F"));
    CarregaDados();
}

void TfrmPaciente::btnPriorClick()
{
    TFuncaoConfig::Navega(btnFirst, btnLast, cdsNavegacao, QStringLiteral("P"));
    CarregaDados();
}

void TfrmPaciente::btnNextClick()
{
    TFuncaoConfig::Navega(btnFirst, btnLast, cdsNavegacao, QStringLiteral("N"));
    CarregaDados();
}

void TfrmPaciente::btnLastClick()
{
    TFuncaoConfig::Navega(btnFirst, btnLast, cdsNavegacao, QStringLiteral("L"));
    CarregaDados();
}

void TfrmPaciente::btnFecharClick() { fechaJanela(); }

void TfrmPaciente::editaPaciente()
{
    // Called before a SetValue on the patient. A record already in edit or insert is left as it
    // is, so a new one stays an insertion, and nothing happens while the dataset is closed.
    if (cdsPaciente->Active() && !TFuncaoGeral::EmEdicao(cdsPaciente)) cdsPaciente->Edit();
}
